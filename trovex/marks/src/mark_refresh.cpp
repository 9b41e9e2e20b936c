// RefreshMarks.
#include "trovex/mark_refresh.h"

#include "trovex/mark_scan.h"

namespace trovex {

MarkRefresh RefreshMarks(AppState& state, std::string_view text) {
  MarkRefresh refresh;
  state.MarksPresent = false;
  if (!state.SearchText.empty()) {
    MarkScan scan =
        FindMarks(text, state.SearchText, state.CompareMode, state.WholeWord, state.Delimiters);
    if (state.WholeWord) state.WholeWordFound = scan.wholeWordFound;
    // Entries of an earlier, longer run beyond the new ones are dropped, as growing the list to
    // the new count would.
    if (!scan.starts.empty()) state.Marks.assign(scan.starts.begin(), scan.starts.end());
    if (scan.marksPresent) state.MarksPresent = true;
    refresh.beep = state.WholeWord ? !state.WholeWordFound : !scan.marksPresent;
    refresh.starts = std::move(scan.starts);
  }
  state.MarkUpper = static_cast<int>(refresh.starts.size()) - 1;
  return refresh;
}

}  // namespace trovex
