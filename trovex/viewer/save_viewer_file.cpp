// SaveViewerFile: checks, compression and the safe rewrite.
#include "save_viewer_file.h"

#include <platform/beep.h>
#include <platform/files.h>
#include <trovex/file_text.h>

#include <string>

namespace trovex::viewer {

bool SaveViewerFile(AppState& state, std::string_view data, bool partial) {
  const std::string& path = state.CurrentFile;
  const int attributes = path.empty() ? -1 : platform::GetAttributes(path);
  // The plain lookup sees neither hidden files nor folders.
  const bool found = attributes != -1 && (attributes & platform::kAttrDirectory) == 0 &&
                     (attributes & platform::kAttrHidden) == 0;
  // Text read only in part would cut the file down to that part.
  if (!found || partial) {
    platform::Beep();
    return false;
  }
  std::string compressed;
  if (state.WasCompressed) {
    // A zlib file too large to be expanded again would be lost to every later reading.
    if (!ExpandsWhole(data.size())) {
      platform::Beep();
      return false;
    }
    // An empty result means the compression failed: writing it would empty the file.
    compressed = state.Zip.GetCompressedString(data);
    if (compressed.empty()) {
      platform::Beep();
      return false;
    }
    data = compressed;
  }
  // The rewrite keeps a read-only file read-only and its mode bits untouched, so the attributes
  // are not lifted and put back around it (that would change the mode of a group-writable file).
  if (!platform::ReplaceFileContents(path, data)) return false;
  state.Modified = false;
  return true;
}

}  // namespace trovex::viewer
