// The number formats of arraytest's list lines.
#pragma once

#include <cstdint>
#include <string>

namespace arraytest {

// Digits grouped in threes with commas: 800000 -> "800,000".
std::string FormatCount(std::int64_t value);

// Seconds with at least two integer digits and exactly five decimals, rounded: "01.23457".
std::string FormatSeconds(double seconds);

}  // namespace arraytest
