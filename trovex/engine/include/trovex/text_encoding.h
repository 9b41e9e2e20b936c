// The encoding of a file's text, decided from its bytes alone.
#pragma once

#include <cstddef>
#include <string_view>

namespace trovex {

enum class TextEncoding {
  Windows1252,  // every text that is not one of the others, byte for byte as always
  Utf8,         // valid UTF-8 holding at least one multi-byte sequence, no byte-order mark
  Utf8Bom,      // starts with EF BB BF
  Utf16Le,      // starts with FF FE
  Utf16Be,      // starts with FE FF
};

// The encoding of a text (a file's bytes after zlib expansion): a byte-order mark decides first;
// otherwise bytes that are valid UTF-8 and hold at least one multi-byte sequence are UTF-8; all
// else (plain ASCII included) is Windows-1252, so a file with even one byte that is no UTF-8 keeps
// the rules it always had.
TextEncoding DetectTextEncoding(std::string_view bytes);

// Where a UTF-8 character that the end of text cuts short begins (one to three bytes that begin a
// longer sequence); the text's size when it ends with no such part.
std::size_t Utf8CutStart(std::string_view text);

// The number of bytes of the byte-order mark that starts a text in this encoding (0 when none).
std::size_t ByteOrderMarkSize(TextEncoding encoding);

bool IsUtf16(TextEncoding encoding);

}  // namespace trovex
