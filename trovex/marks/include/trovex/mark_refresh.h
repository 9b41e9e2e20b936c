// Marking the viewer's text anew for the current search, as its RefreshArr does.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "trovex/app_state.h"
#include "trovex/mark_scan.h"

namespace trovex {

struct MarkRefresh {
  std::vector<std::size_t> starts;  // the recorded marks, to be shown; empty when none
  bool beep = false;                // nothing found (whole-word mode: no whole word)
};

// Records a scan's run in state: MarksPresent, MarkUpper, Marks when any are recorded (an
// earlier, longer run is dropped whole) and, in whole-word mode, WholeWordFound.
MarkRefresh RecordMarks(AppState& state, MarkScan scan);

// Scans text for SearchText (FindMarks with CompareMode, WholeWord and Delimiters) and records
// the run (RecordMarks). An empty SearchText records no marks and does not beep.
MarkRefresh RefreshMarks(AppState& state, std::string_view text);

}  // namespace trovex
