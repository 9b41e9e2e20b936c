// NextMark and PrevMark.
#include "trovex/mark_moves.h"

namespace trovex {

// Steps CurrentMark between 0 and MarkUpper and tells the caller what to do with view and buttons;
// a step past either end beeps and disables that button.
MarkMove NextMark(AppState& state) {
  MarkMove move;
  const int i = state.CurrentMark + 1;
  if (i > state.MarkUpper) {
    move.disableNext = true;
    move.beep = true;
    return move;
  }
  state.CurrentMark = i;
  move.enablePrev = i >= 1;
  move.moved = true;
  return move;
}

MarkMove PrevMark(AppState& state) {
  MarkMove move;
  const int i = state.CurrentMark - 1;
  if (i < 0) {
    // Also lifts a negative CurrentMark back to 0.
    state.CurrentMark = 0;
    move.beep = true;
    move.disablePrev = true;
    return move;
  }
  state.CurrentMark = i;
  move.enableNext = true;
  move.moved = true;
  return move;
}

}  // namespace trovex
