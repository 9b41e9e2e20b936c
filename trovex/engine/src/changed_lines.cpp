// FindChangedLines: a replacement changes lines in place, so pairing in order (line by line when
// both texts have as many lines) and looking a short way ahead for the next equal pair is enough;
// no general difference search is needed.
#include "trovex/changed_lines.h"

#include <algorithm>
#include <limits>

namespace trovex {
namespace {

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// How far ahead a stretch is looked for its end: a replacement holding many line breaks makes a
// stretch at most that much longer on one side.
constexpr std::size_t kLookAhead = 64;

ChangedLines Stretch(const std::vector<std::string_view>& oldLines,
                     const std::vector<std::string_view>& newLines, std::size_t oldFrom,
                     std::size_t oldTo, std::size_t newFrom, std::size_t newTo) {
  ChangedLines stretch;
  stretch.oldFirst = oldFrom + 1;
  stretch.newFirst = newFrom + 1;
  stretch.before.assign(oldLines.begin() + static_cast<std::ptrdiff_t>(oldFrom),
                        oldLines.begin() + static_cast<std::ptrdiff_t>(oldTo));
  stretch.after.assign(newLines.begin() + static_cast<std::ptrdiff_t>(newFrom),
                       newLines.begin() + static_cast<std::ptrdiff_t>(newTo));
  return stretch;
}

}  // namespace

std::vector<ChangedLines> FindChangedLines(std::string_view before, std::string_view after) {
  const std::vector<std::string_view> oldLines = SplitLines(before);
  const std::vector<std::string_view> newLines = SplitLines(after);
  std::vector<ChangedLines> stretches;
  std::size_t i = 0, j = 0;
  while (i < oldLines.size() || j < newLines.size()) {
    if (i < oldLines.size() && j < newLines.size() && oldLines[i] == newLines[j]) {
      ++i;
      ++j;
      continue;
    }
    std::size_t endOld = oldLines.size(), endNew = newLines.size();
    if (oldLines.size() == newLines.size()) {
      // Line i became line i: the stretch ends at the next equal pair.
      endOld = i + 1;
      while (endOld < oldLines.size() && oldLines[endOld] != newLines[endOld]) ++endOld;
      endNew = endOld;
      stretches.push_back(Stretch(oldLines, newLines, i, endOld, j, endNew));
      i = endOld;
      j = endNew;
      continue;
    }
    // The nearest pair of equal lines after the difference, fewest lines passed over first;
    // none within reach ends the stretch with both texts.
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (std::size_t a = i + 1; a <= std::min(oldLines.size(), i + kLookAhead); ++a) {
      for (std::size_t b = j; b <= std::min(newLines.size(), j + kLookAhead); ++b) {
        if (a - i + b - j >= best) break;
        const bool bothEnd = a == oldLines.size() && b == newLines.size();
        if (bothEnd || (a < oldLines.size() && b < newLines.size() && oldLines[a] == newLines[b])) {
          best = a - i + b - j;
          endOld = a;
          endNew = b;
        }
      }
    }
    // A stretch may also start with lines only the new text has.
    for (std::size_t b = j + 1; b <= std::min(newLines.size(), j + kLookAhead); ++b) {
      if (b - j >= best) break;
      if (i < oldLines.size() && b < newLines.size() && oldLines[i] == newLines[b]) {
        best = b - j;
        endOld = i;
        endNew = b;
      }
    }
    stretches.push_back(Stretch(oldLines, newLines, i, endOld, j, endNew));
    i = endOld;
    j = endNew;
  }
  return stretches;
}

}  // namespace trovex
