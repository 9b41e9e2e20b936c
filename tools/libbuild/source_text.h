// Byte-text helpers shared by the rules that read library source lines: shrinking and replacing.
#pragma once

#include <string>
#include <string_view>

namespace libbuild {

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Space, tab, carriage return and line feed: the characters a shrink removes or merges.
bool IsShrinkWhitespace(char c);

// Drops leading and trailing whitespace and turns every inner run of it into one space.
std::string ShrinkText(std::string_view text);

// The text lower-cased with the ANSI mapping, then shrunk.
std::string LowerShrunk(std::string_view text);

// Replaces every occurrence of `from` (not empty), scanning left to right without overlap.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace libbuild
