// KeepMarksInStep: shifting the marks behind an edit.
#include "trovex/mark_tracking.h"

#include <cstdint>
#include <limits>

namespace trovex {

// Shifts the marks behind an edit by the change in text length since the last recorded length.
// Marks up to the caret plus the search length stay.
void KeepMarksInStep(AppState& state, std::size_t newLength, std::size_t caret) {
  if (state.Exiting) return;
  state.Modified = true;
  if (!state.MarksPresent) return;
  // Must be taken before ViewerTextLength is overwritten; signed, since going from 20 to 18
  // characters gives -2.
  const auto delta =
      static_cast<std::int64_t>(newLength) - static_cast<std::int64_t>(state.ViewerTextLength);
  state.ViewerTextLength = newLength;
  const auto limit = static_cast<std::int64_t>(caret + state.SearchLength);
  for (std::int32_t& mark : state.Marks) {
    if (mark <= limit) continue;
    // Added in 64 bits so that the range can be checked before narrowing.
    const std::int64_t moved = mark + delta;
    if (moved < 0 || moved > std::numeric_limits<std::int32_t>::max()) return;
    mark = static_cast<std::int32_t>(moved);
  }
}

}  // namespace trovex
