// The ANSI code page, Windows-1252: case mapping of all 256 bytes and conversion to Unicode.
#pragma once

#include <string>
#include <string_view>

namespace platform {

unsigned char LowerAnsi(unsigned char c);
unsigned char UpperAnsi(unsigned char c);
std::string ToLowerAnsi(std::string_view text);
std::string ToUpperAnsi(std::string_view text);
// Comparison of two bytes without regard to case.
inline bool SameLetterAnsi(unsigned char a, unsigned char b) {
  return LowerAnsi(a) == LowerAnsi(b);
}

char32_t AnsiToUnicode(unsigned char c);
// false when the code page holds no byte for the character.
bool UnicodeToAnsi(char32_t code, unsigned char& byte);
std::string AnsiToUtf8(std::string_view ansi);
// false when the text is not valid UTF-8 or holds a character Windows-1252 cannot hold.
bool Utf8ToAnsi(std::string_view utf8, std::string& ansi);
// The text in Windows-1252, each character the code page cannot hold as "?".
std::string UnicodeToAnsiLossy(std::u32string_view text);

}  // namespace platform
