// KeepMarksInStep.
#include "trovex/mark_tracking.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace trovex {
namespace {

// Each test sets up a state with marks and an old text length, calls KeepMarksInStep as if an edit
// had just happened, and compares the marks. The shift is the new length minus the stored one, and
// it applies to marks strictly beyond the caret plus the search length.
TEST(KeepMarksInStep, MovesOnlyMarksBeyondCaretPlusSearchLength) {
  struct Case {
    const char* fault;
    std::size_t newLength, caret;
    std::vector<std::int32_t> expected;
  };
  // Marks 0, 4, 7, 12 of a 20-character text, search length 2.
  const Case cases[] = {
      {"one character typed at 3: limit 6, the mark right behind the caret stays",
       21,
       4,
       {0, 4, 8, 13}},
      {"two characters removed before the caret: later marks move back", 18, 1, {0, 2, 5, 10}},
      {"an edit at the end moves nothing", 21, 20, {0, 4, 7, 12}},
      {"a mark exactly at caret + length stays", 21, 5, {0, 4, 7, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    AppState state;
    state.Marks = {0, 4, 7, 12};
    state.MarksPresent = true;
    state.SearchLength = 2;
    // The old length the shift is measured from; the call overwrites it, so each case needs a
    // fresh state.
    state.ViewerTextLength = 20;
    // For the removal case the shift is 18 - 20 = -2 and the limit 1 + 2 = 3, so 4, 7 and 12
    // become 2, 5 and 10.
    KeepMarksInStep(state, c.newLength, c.caret);
    EXPECT_EQ(state.Marks, c.expected);
    EXPECT_EQ(state.ViewerTextLength, c.newLength);
    EXPECT_TRUE(state.Modified);
  }
}

// A replacement is one change of the text: run once, with the whole change in length and the
// caret after the new text.
TEST(KeepMarksInStep, MovesTheMarksOnceForAReplacement) {
  struct Case {
    const char* fault;
    std::vector<std::int32_t> marks;
    std::size_t oldLength, newLength, caret;
    std::vector<std::int32_t> expected;
  };
  // Equal lengths give a shift of 0, so even marks past the limit hold still in the first two
  // cases. In the third the shift is 1 and the limit 3 + 2 = 5: the mark at 3 stays and 6 becomes
  // 7.
  const Case cases[] = {
      {"ab ab ab: the first ab replaced by xy", {0, 3, 6}, 8, 8, 2, {0, 3, 6}},
      {"ab.xab.ab...ab: q typed over the x", {0, 4, 7, 12}, 14, 14, 4, {0, 4, 7, 12}},
      {"ab ab ab: the first ab replaced by xyz", {0, 3, 6}, 8, 9, 3, {0, 3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    AppState state;
    state.Marks = c.marks;
    state.MarksPresent = true;
    state.SearchLength = 2;
    state.ViewerTextLength = c.oldLength;
    KeepMarksInStep(state, c.newLength, c.caret);
    EXPECT_EQ(state.Marks, c.expected);
  }
}

// Covers the two early returns, which differ in whether Modified has been set by then.
TEST(KeepMarksInStep, OnlySetsModifiedWithoutMarksAndNothingWhileExiting) {
  AppState state;
  state.Marks = {5};
  state.ViewerTextLength = 10;
  KeepMarksInStep(state, 11, 0);
  EXPECT_TRUE(state.Modified);
  EXPECT_EQ(state.Marks, std::vector<std::int32_t>{5});
  // Without marks the call returns before it stores the new length, so 11 isn't recorded.
  EXPECT_EQ(state.ViewerTextLength, 10u);

  AppState exiting;
  exiting.Exiting = true;
  // With marks present, only Exiting can be what holds the call back.
  exiting.MarksPresent = true;
  exiting.Marks = {5};
  KeepMarksInStep(exiting, 11, 0);
  EXPECT_FALSE(exiting.Modified);
  EXPECT_EQ(exiting.Marks, std::vector<std::int32_t>{5});
}

}  // namespace
}  // namespace trovex
