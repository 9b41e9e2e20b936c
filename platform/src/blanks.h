// Blanks (space and tab) around names and values in the layer's text files and command lines.
#pragma once

#include <string_view>

namespace platform {

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

inline std::string_view TrimLeadingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

inline std::string_view TrimBlanks(std::string_view text) {
  text = TrimLeadingBlanks(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace platform
