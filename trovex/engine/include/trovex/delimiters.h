// The word-boundary sets of plain and rich-text files, and the rich-text escapes of the umlauts.
#pragma once

#include <array>
#include <string_view>

namespace trovex {

// A set of single boundary characters; membership is an exact comparison of one byte.
class DelimiterSet {
 public:
  constexpr DelimiterSet() = default;
  constexpr explicit DelimiterSet(std::string_view chars) : chars_(chars) {
    for (const char c : chars) member_[static_cast<unsigned char>(c)] = true;
  }

  constexpr bool Contains(char c) const { return member_[static_cast<unsigned char>(c)]; }
  // The characters in their table order.
  constexpr std::string_view Chars() const { return chars_; }

 private:
  std::string_view chars_;
  std::array<bool, 256> member_{};
};

// The boundary set of plain files: 24 characters.
inline constexpr DelimiterSet PlainDelimiters{".:'+-\t\"/\\,;%&$=()[]{} \r\n"};
// The boundary set of rich-text files: the plain set without "'" and "\", whose bytes begin the
// escapes of rich text.
inline constexpr DelimiterSet RtfDelimiters{".:+-\t\"/,;%&$=()[]{} \r\n"};

struct RtfEscape {
  char character;           // Windows-1252
  std::string_view escape;  // backslash, apostrophe, two lower-case hexadecimal digits
};

// In this order; the first pair of each letter takes both of its cases (see RtfSearchText).
inline constexpr std::array<RtfEscape, 7> RtfEscapes{{
    {'\xC4', "\\'e4"},  // Ä
    {'\xE4', "\\'c4"},  // ä
    {'\xD6', "\\'f6"},  // Ö
    {'\xF6', "\\'d6"},  // ö
    {'\xDC', "\\'fc"},  // Ü
    {'\xFC', "\\'dc"},  // ü
    {'\xDF', "\\'df"},  // ß
}};

}  // namespace trovex
