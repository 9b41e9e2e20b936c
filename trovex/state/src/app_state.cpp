// Setting the search folder of AppState.
#include "trovex/app_state.h"

namespace trovex {

void SetSearchFolder(AppState& state, std::string_view folder) {
  state.SearchFolder = folder;
  if (!state.SearchFolder.ends_with('\\')) state.SearchFolder += '\\';
  state.RelativeStart = state.SearchFolder.size() + 1;
}

}  // namespace trovex
