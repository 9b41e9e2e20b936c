// Decoding the bytes of a code page other than Windows-1252 (the font charsets of rich text).
#pragma once

#include <platform/code_page_converter.h>

#include <map>
#include <string>
#include <string_view>

namespace trovex::richtext {

// The code page of a font charset (\fcharsetN); ansiCodePage for the ANSI and default charsets.
int CodePageOfCharset(int charset, int ansiCodePage);

// Whether byte begins a two-byte character in codePage (the double-byte code pages of East Asia).
bool IsLeadByte(int codePage, unsigned char byte);

// Holds one converter per code page met, released with the decoder.
class CodePageDecoder {
 public:
  // Appends the characters of bytes in codePage to out. Windows-1252, the symbol charset and code
  // pages this system cannot convert map byte for byte through Windows-1252; a byte sequence the
  // code page does not define becomes "?".
  void Decode(std::string_view bytes, int codePage, std::u32string& out);

 private:
  // The open converter for codePage; none when this system cannot convert it.
  platform::CodePageConverter* Converter(int codePage);

  std::map<int, platform::CodePageConverter> converters_;
};

}  // namespace trovex::richtext
