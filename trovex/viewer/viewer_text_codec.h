// The viewer's text in a file's own encoding: the file's bytes to the control's UTF-8, and back.
#pragma once

#include <string>
#include <string_view>

#include <trovex/text_encoding.h>

namespace trovex::viewer {

struct ViewerText {
  TextEncoding encoding = TextEncoding::Windows1252;
  std::string utf8;  // what the control shows, without the byte-order mark
  std::string tail;  // the odd last byte of a UTF-16 file, written back after the text
};

// Decodes a file's bytes (after zlib expansion) in the encoding DetectTextEncoding gives. Every
// byte comes back from EncodeViewerText unchanged: Windows-1252 through the code page's table,
// UTF-8 as it is, a UTF-16 surrogate without its partner as the three bytes of its code point.
ViewerText DecodeViewerText(std::string_view bytes);

// The bytes of the control's text in encoding, byte-order mark first and tail last. false (bytes
// untouched) when a Windows-1252 file's text holds a character the code page cannot hold.
bool EncodeViewerText(TextEncoding encoding, std::string_view utf8, std::string_view tail,
                      std::string& bytes);

}  // namespace trovex::viewer
