// FindMarks: the marks the viewer records, with the resume rule and the whole-word rule.
#include "trovex/mark_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trovex {
namespace {

struct MarkCase {
  const char* text;
  const char* search;
  CaseMode caseMode;
  bool wholeWord;
  bool rich;
  std::vector<std::size_t> starts;
  bool marksPresent;
  bool wholeWordFound;
};

TEST(MarkScanTest, RecordsTheOccurrencesTheViewerMarks) {
  constexpr CaseMode kExact = CaseMode::Exact;
  constexpr CaseMode kIgnoreCase = CaseMode::IgnoreCase;
  const MarkCase cases[] = {
      // The scan resumes one character past a mark: the second "ab" of "abab" is skipped.
      {"abab", "ab", kExact, false, false, {0}, true, false},
      {"ab ab", "ab", kExact, false, false, {0, 3}, true, false},
      {"aaaa", "a", kExact, false, false, {0, 2}, true, false},
      {"xyz", "ab", kExact, false, false, {}, false, false},
      {"AB ab", "ab", kExact, false, false, {3}, true, false},          // exact
      {"AB ab", "ab", kIgnoreCase, false, false, {0, 3}, true, false},  // without regard to case
      {"\xC4rger \xE4rger", "\xE4rger", kIgnoreCase, false, false, {0, 6}, true, false},
      {"abc", "", kExact, false, false, {}, false, false},
      // Whole words: the occurrence must be followed by a boundary, the text end is none.
      {"xabc abc.", "abc", kExact, true, false, {5}, true, true},
      {"(abc)", "abc", kExact, true, false, {1}, true, true},
      {"abc", "abc", kExact, true, false, {}, true, false},
      {"xabc abcd", "abc", kExact, true, false, {}, true, false},
      // An apostrophe ends a word in plain files only.
      {"it'abc'", "abc", kExact, true, false, {3}, true, true},
      {"it'abc'", "abc", kExact, true, true, {}, true, false},
      // A skipped occurrence also moves the scan past its end.
      {"abcabc abc ", "abc", kExact, true, false, {7}, true, true},
  };
  for (const MarkCase& c : cases) {
    const MarkScan scan = FindMarks(c.text, c.search, c.caseMode, c.wholeWord,
                                    c.rich ? RtfDelimiters : PlainDelimiters);
    EXPECT_EQ(scan.starts, c.starts) << c.text << " / " << c.search;
    EXPECT_EQ(scan.marksPresent, c.marksPresent) << c.text << " / " << c.search;
    EXPECT_EQ(scan.wholeWordFound, c.wholeWordFound) << c.text << " / " << c.search;
  }
}

}  // namespace
}  // namespace trovex
