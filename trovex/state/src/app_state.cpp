// Setting the search folder of AppState.
#include "trovex/app_state.h"

#include <platform/drives.h>

namespace trovex {

void SetSearchFolder(AppState& state, std::string_view folder) {
  state.SearchFolder = platform::AsFolderPath(folder);
  state.RelativeStart = state.SearchFolder.size() + 1;
}

}  // namespace trovex
