// ShowFileDialog: the open and save file dialogs on Windows paths.
#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace trovex::viewer {

inline constexpr int kOpenDialog = 1;

// mode kOpenDialog opens an existing file, any other value saves (asking before overwriting).
// filter is description/pattern pairs separated by NUL characters ("All Files", NUL, "*.*").
// Paths are in Windows form (Windows-1252); the chosen full path, or an empty text on cancel.
std::string ShowFileDialog(QWidget* owner, int mode, std::string_view title,
                           std::string_view initialName, std::string_view filter,
                           std::string_view initialFolder, std::string_view defaultExtension);

}  // namespace trovex::viewer
