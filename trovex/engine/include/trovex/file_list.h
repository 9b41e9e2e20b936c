// The file list of one folder: the names that match a ";"-separated pattern list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trovex {

// A ";"-separated list of wildcard patterns ("*.txt;*.h"); a name matches when it matches any
// of them, without regard to case. Blanks around a pattern are dropped; an empty list matches
// every name.
class FilePatterns {
 public:
  explicit FilePatterns(std::string_view patternList);
  bool Matches(std::string_view name) const;

 private:
  std::vector<std::string> patterns_;
};

// Sorts names by name without regard to case, as the file list shows them.
void SortByNameIgnoringCase(std::vector<std::string>& names);

// The main window's file list of folder: the files matching the patterns, hidden files included,
// sorted by name without regard to case. false when the folder cannot be listed.
bool ListPatternFiles(std::string_view folder, const FilePatterns& patterns,
                      std::vector<std::string>& names);

}  // namespace trovex
