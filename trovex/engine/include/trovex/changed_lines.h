// The lines a replacement changes: what a preview shows before anything is written.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace trovex {

// One stretch of changed lines: lines first.. of the old text became lines first.. of the new
// one (numbers from 1). Either side may be empty when a replacement adds or removes line breaks.
struct ChangedLines {
  std::size_t oldFirst = 0, newFirst = 0;
  std::vector<std::string_view> before, after;  // without their line ends
};

// Splits both texts into lines (a line ends at LF; a CR before it belongs to the line end) and
// pairs them in order: equal lines are passed over, each run of unequal ones becomes one stretch,
// ending at the nearest lines that are equal again on both sides. The views point into the texts.
std::vector<ChangedLines> FindChangedLines(std::string_view before, std::string_view after);

}  // namespace trovex
