// NextMark and PrevMark.
#include "trovex/mark_moves.h"

#include <gtest/gtest.h>

namespace trovex {
namespace {

// Steps through four marks to the last and back to the first, checking the returned flags and
// CurrentMark after each step. A step past either end must leave the index where it is, beep and
// ask for that direction's button to be disabled, while a successful step enables the opposite
// one.
TEST(MarkMoves, FourMarksForwardAndBack) {
  AppState state;
  state.Marks = {0, 10, 20, 30};
  state.MarkUpper = 3;
  state.CurrentMark = 0;
  for (int expected = 1; expected <= 3; ++expected) {
    const MarkMove move = NextMark(state);
    EXPECT_TRUE(move.moved);
    EXPECT_FALSE(move.beep);
    EXPECT_TRUE(move.enablePrev) << "from the first step on";
    EXPECT_EQ(state.CurrentMark, expected);
  }
  MarkMove move = NextMark(state);
  EXPECT_TRUE(move.beep && move.disableNext && !move.moved);
  EXPECT_EQ(state.CurrentMark, 3);
  for (int expected = 2; expected >= 0; --expected) {
    move = PrevMark(state);
    EXPECT_TRUE(move.moved && move.enableNext && !move.beep);
    EXPECT_EQ(state.CurrentMark, expected);
  }
  move = PrevMark(state);
  EXPECT_TRUE(move.beep && move.disablePrev && !move.moved);
  EXPECT_EQ(state.CurrentMark, 0);
}

}  // namespace
}  // namespace trovex
