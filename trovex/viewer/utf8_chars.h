// The characters of the control's UTF-8 text, counted as the control counts them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <trovex/unicode_text.h>

namespace trovex::viewer {

// A byte that starts no valid UTF-8 sequence (a stray byte, a surrogate's bytes) is a character of
// its own, as the edit control draws and counts it.
inline constexpr char32_t kRawByte = kNoCharacter;

// The end of the character that starts at byte at.
std::size_t CharEnd(std::string_view utf8, std::size_t at);
std::size_t CountChars(std::string_view utf8);

// One character per code point, a byte that starts none as kRawByte + the byte, which EncodeChars
// writes back as that byte: every text comes back unchanged.
std::u32string DecodeChars(std::string_view utf8);
std::string EncodeChars(std::u32string_view chars);

}  // namespace trovex::viewer
