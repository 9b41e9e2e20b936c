// SaveViewerFile: checks, compression, attributes and the safe rewrite.
#include "save_viewer_file.h"

#include <platform/beep.h>
#include <platform/files.h>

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
    compressed = state.Zip.GetCompressedString(data);
    data = compressed;
  }
  platform::SetAttributes(path, platform::kAttrNormal);
  const bool written = platform::ReplaceFileContents(path, data);
  platform::SetAttributes(path, static_cast<unsigned>(attributes) | platform::kAttrArchive);
  if (!written) return false;
  state.Modified = false;
  return true;
}

}  // namespace trovex::viewer
