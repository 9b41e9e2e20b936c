// SaveViewerFile: writing the viewer's text back to the file it came from.
#pragma once

#include <string_view>

#include <trovex/app_state.h>

namespace trovex::viewer {

// Asked before a changed text is left, by the viewer and by the main window.
inline constexpr std::string_view kSaveChangesQuestion =
    "        Die Datei wurde geändert.\r\nMöchten Sie die Änderungen speichern?";

// Writes data (the plain text in the file's own encoding, or the rich-text source) to CurrentFile,
// compressed again when the file was a zlib stream, and clears Modified. A beep and nothing
// written when no file is shown, when the file is gone or hidden, or when the text is only part of
// the file (partial), when a zlib file would expand to more than it is read back (ExpandsWhole),
// or when its compression failed. The write replaces the file whole or not at
// all and keeps its owner, mode bits and read-only state. A failed write leaves Modified set.
// true when the file was written.
bool SaveViewerFile(AppState& state, std::string_view data, bool partial);

}  // namespace trovex::viewer
