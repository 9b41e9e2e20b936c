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
  int compareMode;
  bool wholeWord;
  bool rich;
  std::vector<std::size_t> starts;
  bool marksPresent;
  bool wholeWordFound;
};

TEST(MarkScanTest, RecordsTheOccurrencesTheViewerMarks) {
  const MarkCase cases[] = {
      // The scan resumes one character past a mark: the second "ab" of "abab" is skipped.
      {"abab", "ab", 0, false, false, {0}, true, false},
      {"ab ab", "ab", 0, false, false, {0, 3}, true, false},
      {"aaaa", "a", 0, false, false, {0, 2}, true, false},
      {"xyz", "ab", 0, false, false, {}, false, false},
      {"AB ab", "ab", 0, false, false, {3}, true, false},     // exact
      {"AB ab", "ab", 1, false, false, {0, 3}, true, false},  // without regard to case
      {"\xC4rger \xE4rger", "\xE4rger", 1, false, false, {0, 6}, true, false},
      {"abc", "", 0, false, false, {}, false, false},
      // Whole words: the occurrence must be followed by a boundary, the text end is none.
      {"xabc abc.", "abc", 0, true, false, {5}, true, true},
      {"(abc)", "abc", 0, true, false, {1}, true, true},
      {"abc", "abc", 0, true, false, {}, true, false},
      {"xabc abcd", "abc", 0, true, false, {}, true, false},
      // An apostrophe ends a word in plain files only.
      {"it'abc'", "abc", 0, true, false, {3}, true, true},
      {"it'abc'", "abc", 0, true, true, {}, true, false},
      // A skipped occurrence also moves the scan past its end.
      {"abcabc abc ", "abc", 0, true, false, {7}, true, true},
  };
  for (const MarkCase& c : cases) {
    const MarkScan scan = FindMarks(c.text, c.search, c.compareMode, c.wholeWord,
                                    c.rich ? RtfDelimiters : PlainDelimiters);
    EXPECT_EQ(scan.starts, c.starts) << c.text << " / " << c.search;
    EXPECT_EQ(scan.marksPresent, c.marksPresent) << c.text << " / " << c.search;
    EXPECT_EQ(scan.wholeWordFound, c.wholeWordFound) << c.text << " / " << c.search;
  }
}

}  // namespace
}  // namespace trovex
