// RefreshMarks: what a marking run records in the state and when it beeps.
#include "trovex/mark_refresh.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trovex {
namespace {

// Runs RefreshMarks over a table of texts, each time on a state that already holds five marks, and
// checks both the returned result and the recorded fields. The leftover marks let a case tell a
// replaced list from an untouched one.
TEST(RefreshMarks, RecordsTheRunAndBeepsWhenNothingCounts) {
  struct Case {
    const char* fault;
    std::string text, search;
    bool wholeWord;
    std::vector<std::size_t> starts;
    std::vector<std::int32_t> marks;  // before: {5, 6, 7, 8, 9}
    // The index of the last mark that counts, not a number of marks: two marks give 1, a single
    // one gives 0, and -1 means that the entries still in marks don't count.
    int markUpper;
    // The first two differ when "foo" occurs only inside "foobar": a candidate exists, but no
    // whole word does, and the run beeps.
    bool marksPresent, wholeWordFound, beep;
  };
  const Case cases[] = {
      {"found: an earlier, longer run is dropped whole",
       "Foo bar foo",
       "foo",
       false,
       {0, 8},
       {0, 8},
       1,
       true,
       false,
       false},
      {"nothing found: the old marks stay, none counts",
       "bar",
       "foo",
       false,
       {},
       {5, 6, 7, 8, 9},
       -1,
       false,
       false,
       true},
      {"whole word: only whole words are recorded",
       "foobar foo.",
       "foo",
       true,
       {7},
       {7},
       0,
       true,
       true,
       false},
      {"whole word: a candidate without a whole word beeps",
       "foobar",
       "foo",
       true,
       {},
       {5, 6, 7, 8, 9},
       -1,
       true,
       false,
       true},
      {"no search text: nothing recorded, no beep",
       "foo",
       "",
       false,
       {},
       {5, 6, 7, 8, 9},
       -1,
       false,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    AppState state;
    state.Marks = {5, 6, 7, 8, 9};
    state.MarkUpper = 4;
    // Starts out true, so the cases that expect false show that the run clears it.
    state.MarksPresent = true;
    state.SearchText = c.search;
    state.SearchLength = c.search.size();
    state.CompareMode = CaseMode::IgnoreCase;
    state.WholeWord = c.wholeWord;
    state.Delimiters = PlainDelimiters;
    const MarkRefresh refresh = RefreshMarks(state, c.text);
    EXPECT_EQ(refresh.starts, c.starts);
    EXPECT_EQ(refresh.beep, c.beep);
    EXPECT_EQ(state.Marks, c.marks);
    EXPECT_EQ(state.MarkUpper, c.markUpper);
    EXPECT_EQ(state.MarksPresent, c.marksPresent);
    EXPECT_EQ(state.WholeWordFound, c.wholeWordFound);
  }
}

}  // namespace
}  // namespace trovex
