// The viewer's marking scan.
#include "trovex/mark_scan.h"

#include "trovex/text_finder.h"
#include "trovex/whole_word.h"

namespace trovex {

// Collects the starts of the occurrences that count as marks, walking the text from left to right.
// A candidate that fails the whole-word test still leaves marksPresent true, so that flag can be
// set while starts is empty.
MarkScan FindMarks(std::string_view text, std::string_view searchText, CaseMode caseMode,
                   bool wholeWord, const DelimiterSet& delimiters) {
  MarkScan scan;
  if (searchText.empty()) return scan;
  const TextFinder finder(searchText, caseMode);
  const std::size_t length = searchText.size();
  std::size_t pos = finder.Find(text, 0);
  scan.marksPresent = pos != TextFinder::npos;
  while (pos != TextFinder::npos) {
    if (!wholeWord || IsWholeWord(text, pos + 1, length, delimiters)) {
      if (wholeWord) scan.wholeWordFound = true;
      scan.starts.push_back(pos);
    }
    // In "ab ab" the mark at 0 gives 3, where the second "ab" is found; that one gives 6, past the
    // 5 characters, so the scan ends.
    const std::size_t next = pos + length + 1;
    if (next >= text.size()) break;
    pos = finder.Find(text, next);
  }
  return scan;
}

}  // namespace trovex
