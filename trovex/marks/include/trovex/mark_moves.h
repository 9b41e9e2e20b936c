// Moving between the viewer's marks: what "<<" and ">>" do to CurrentMark and the buttons.
#pragma once

#include "trovex/app_state.h"

namespace trovex {

struct MarkMove {
  bool moved = false;  // select Marks[CurrentMark] in the viewer
  bool beep = false;
  bool disableNext = false;  // ">>"
  bool disablePrev = false;  // "<<"
  bool enableNext = false;
  bool enablePrev = false;
};

MarkMove NextMark(AppState& state);
MarkMove PrevMark(AppState& state);

}  // namespace trovex
