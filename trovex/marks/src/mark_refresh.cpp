// RecordMarks and RefreshMarks.
#include "trovex/mark_refresh.h"

namespace trovex {

MarkRefresh RecordMarks(AppState& state, MarkScan scan) {
  MarkRefresh refresh;
  state.MarksPresent = scan.marksPresent;
  if (state.WholeWord) state.WholeWordFound = scan.wholeWordFound;
  // Entries of an earlier, longer run beyond the new ones are dropped, as growing the list to the
  // new count would.
  if (!scan.starts.empty()) state.Marks.assign(scan.starts.begin(), scan.starts.end());
  refresh.beep = state.WholeWord ? !state.WholeWordFound : !scan.marksPresent;
  refresh.starts = std::move(scan.starts);
  state.MarkUpper = static_cast<int>(refresh.starts.size()) - 1;
  return refresh;
}

MarkRefresh RefreshMarks(AppState& state, std::string_view text) {
  if (state.SearchText.empty()) {
    state.MarksPresent = false;
    state.MarkUpper = -1;
    return {};
  }
  return RecordMarks(state, FindMarks(text, state.SearchText, state.CompareMode, state.WholeWord,
                                      state.Delimiters));
}

}  // namespace trovex
