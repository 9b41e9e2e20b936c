// CharEnd and the conversions built on it.
#include "utf8_chars.h"

#include <unicode/utf8.h>

namespace trovex::viewer {

// Splits UTF-8 into characters with ICU's U8_NEXT, which gives a negative code for an ill-formed
// sequence; one byte is then taken as a character by itself. Counting and decoding follow this
// same rule, so their positions agree. The byte at the given index must exist.
std::size_t CharEnd(std::string_view utf8, std::size_t at) {
  if (static_cast<unsigned char>(utf8[at]) < 0x80) return at + 1;
  std::size_t end = at;
  UChar32 code = 0;
  U8_NEXT(utf8.data(), end, utf8.size(), code);
  return code < 0 ? at + 1 : end;
}

std::size_t CountChars(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < utf8.size(); at = CharEnd(utf8, at)) ++count;
  return count;
}

std::u32string DecodeChars(std::string_view utf8) {
  std::u32string chars;
  chars.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t start = at;
    UChar32 code = 0;
    U8_NEXT(utf8.data(), at, utf8.size(), code);
    if (code < 0) {
      chars += kRawByte + static_cast<unsigned char>(utf8[start]);
      // U8_NEXT may have passed several bytes of the broken sequence; going back to the second one
      // gives each its own character.
      at = start + 1;
    } else {
      chars += static_cast<char32_t>(code);
    }
  }
  return chars;
}

std::string EncodeChars(std::u32string_view chars) {
  std::string utf8;
  utf8.reserve(chars.size());
  for (const char32_t c : chars) {
    // These values lie above the code points, so 0x1100C3 can only mean the byte C3.
    // U8_APPEND_UNSAFE below makes no range check and must not get them.
    if (c >= kRawByte) {
      utf8 += static_cast<char>(c - kRawByte);
      continue;
    }
    char buffer[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, c);
    utf8.append(buffer, length);
  }
  return utf8;
}

}  // namespace trovex::viewer
