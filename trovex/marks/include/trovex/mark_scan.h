// The viewer's marking scan: every occurrence of the search text that gets marked bold red.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "trovex/case_mode.h"
#include "trovex/delimiters.h"

namespace trovex {

struct MarkScan {
  std::vector<std::size_t> starts;  // 0-based starts of the recorded occurrences, increasing
  bool marksPresent = false;        // the first search found an occurrence at all
  bool wholeWordFound = false;      // whole-word mode: at least one occurrence passed the test
};

// Finds the occurrences of searchText in text as the viewer marks them: letters compare by
// caseMode (the code-page rule); with wholeWord only occurrences that pass the
// whole-word test with the given set are recorded. After every occurrence, recorded or not, the
// scan resumes one character past its end, so an occurrence that begins right after another is
// never recorded. An empty searchText finds nothing.
MarkScan FindMarks(std::string_view text, std::string_view searchText, CaseMode caseMode,
                   bool wholeWord, const DelimiterSet& delimiters);

}  // namespace trovex
