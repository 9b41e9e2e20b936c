// FormatCount and FormatSeconds.
#include "number_formats.h"

#include <cstdio>

namespace arraytest {

// Turns counts and seconds into the text of list lines; neither function keeps state.
std::string FormatCount(std::int64_t value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string grouped = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // In 800000 the comma comes at i = 3, with three digits left.
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

std::string FormatSeconds(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%08.5f", seconds);
  return text;
}

}  // namespace arraytest
