// FileTypeEntries and the patterns of the file-type box.
#include "file_type_box.h"

#include <platform/codepage.h>

#include <algorithm>

#include "trovex/text_helpers.h"

namespace trovex::app {

// Turns a pattern list into the file-type entries, and a chosen or typed text back into a pattern.
// For "*.txt;*.c" the entries are " c", " txt", "ASCII" and " *.*". The pattern functions do not
// remove the leading blank, so the text needs TrimBlanks first.
std::vector<std::string> FileTypeEntries(std::string_view patternList) {
  std::vector<std::string> entries;
  const int n = CountOccurrences(patternList, ";", CaseMode::Exact);
  if (n <= 0) return entries;
  // n separators enclose n + 1 fields, counted from 1.
  for (int k = 1; k <= n + 1; ++k) {
    const std::string field = GetField(patternList, ";", k);
    entries.push_back(" " + (field.size() > 2 ? field.substr(2) : std::string()));
  }
  // Sorted before the two fixed entries are added, which keeps those last.
  std::stable_sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    return platform::ToLowerAnsi(a) < platform::ToLowerAnsi(b);
  });
  entries.emplace_back("ASCII");
  entries.emplace_back(" *.*");
  return entries;
}

std::string TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone ends here, since substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string PatternForTypedType(std::string_view filterText) {
  if (filterText.find('*') != std::string_view::npos) return std::string(filterText);
  return "*." + std::string(filterText);
}

std::string PatternForChosenType(std::string_view filterText, std::string_view patternList) {
  // The comparison is exact: "ascii" would become "*.ascii".
  if (filterText == "ASCII") return std::string(patternList);
  return PatternForTypedType(filterText);
}

}  // namespace trovex::app
