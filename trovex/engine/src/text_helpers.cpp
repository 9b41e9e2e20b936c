// LastPos, GetField and CountOccurrences.
#include "trovex/text_helpers.h"

#include "trovex/text_finder.h"

namespace trovex {

// Small text lookups that count positions and fields from 1 and answer 0 or an empty string when
// there is nothing to find.
int LastPos(std::string_view text, std::string_view find) {
  if (find.empty()) return 0;
  const std::size_t pos = text.rfind(find);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos + 1);
}

std::string GetField(std::string_view text, std::string_view delimiter, int n) {
  // Text without the delimiter has no fields at all, so even field 1 is empty.
  if (delimiter.empty() || n < 1 || text.find(delimiter) == std::string_view::npos) return {};
  std::size_t start = 0;
  for (int field = 1; field < n; ++field) {
    const std::size_t next = text.find(delimiter, start);
    if (next == std::string_view::npos) return {};
    start = next + delimiter.size();
  }
  // For field 2 of "a,b,c" start is 2 and end is 3, giving "b"; the last field runs to the end.
  const std::size_t end = text.find(delimiter, start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

int CountOccurrences(std::string_view text, std::string_view find, CaseMode caseMode) {
  if (text.empty() || find.empty() || text.size() < find.size()) return 0;
  const TextFinder finder(find, caseMode);
  int count = 0;
  // Going on after the whole match keeps occurrences apart: "aa" counts twice in "aaaa".
  for (std::size_t pos = finder.Find(text); pos != TextFinder::npos;
       pos = finder.Find(text, pos + find.size()))
    ++count;
  return count;
}

}  // namespace trovex
