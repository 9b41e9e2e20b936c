// Keeping the viewer's marks in step with edits of its text.
#pragma once

#include <cstddef>

#include <trovex/app_state.h>

namespace trovex {

// Runs once per change of the displayed text (a replacement is one change, not a removal and an
// insertion), with the caret after it: sets Modified and, while MarksPresent, moves every
// mark that starts after caret + SearchLength by the change in length (newLength against
// ViewerTextLength, which becomes newLength). Marks at or before that point stay. Nothing happens
// while the program ends (Exiting). A mark that would leave the 32-bit range ends the shifting.
void KeepMarksInStep(AppState& state, std::size_t newLength, std::size_t caret);

}  // namespace trovex
