// Pattern lists and the sorted file list of one folder.
#include "trovex/file_list.h"

#include <platform/files.h>
#include <platform/names.h>

#include <algorithm>
#include <utility>

namespace trovex {

// Splits a semicolon-separated list into patterns, then lists a folder once and keeps the names
// that match at least one, sorted by lowered name. Since the filtering happens here, a file
// matching several patterns appears once.
FilePatterns::FilePatterns(std::string_view patternList) {
  while (true) {
    const std::size_t end = patternList.find(';');
    std::string_view pattern = patternList.substr(0, end);
    const std::size_t first = pattern.find_first_not_of(' ');
    // Blank pieces are dropped and only outer spaces trimmed: " *.txt ;; a b.c" gives "*.txt" and
    // "a b.c".
    if (first != std::string_view::npos)
      patterns_.emplace_back(pattern.substr(first, pattern.find_last_not_of(' ') - first + 1));
    if (end == std::string_view::npos) break;
    patternList.remove_prefix(end + 1);
  }
}

bool FilePatterns::Matches(std::string_view name) const {
  // A list without patterns, such as " ; ", accepts every name.
  if (patterns_.empty()) return true;
  return std::any_of(patterns_.begin(), patterns_.end(), [&](const std::string& pattern) {
    return platform::WildcardMatch(pattern, name);
  });
}

void SortByNameIgnoringCase(std::vector<std::string>& names) {
  // NameBefore with each name folded once.
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  // The name is moved inside emplace_back, after LowerName has read it.
  for (std::string& name : names) keyed.emplace_back(platform::LowerName(name), std::move(name));
  // Names equal when lowered are ordered by original spelling, so the result doesn't depend on
  // listing order.
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

bool ListPatternFiles(std::string_view folder, const FilePatterns& patterns,
                      std::vector<std::string>& names) {
  // Cleared first, so a failed listing leaves names empty.
  names.clear();
  std::vector<platform::FolderEntry> entries;
  if (!platform::ListFolder(folder, "*", platform::EntryFilter::AllFiles, entries)) return false;
  for (platform::FolderEntry& entry : entries) {
    if (patterns.Matches(entry.name)) names.push_back(std::move(entry.name));
  }
  SortByNameIgnoringCase(names);
  return true;
}

}  // namespace trovex
