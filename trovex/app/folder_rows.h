// The rows of the folder list Dir1: the current folder's ancestors from the drive root down, then
// its subfolders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trovex::app {

struct FolderRow {
  std::string name;   // as the host spells it; the root is "c:\"
  std::string path;   // Windows form, without a trailing "\" except at a drive's root
  int level = 0;      // indentation
  bool open = false;  // an ancestor or the current folder (open-folder icon)
};

// A folder path in Windows form without a trailing "\" except at a drive's root ("C:\").
std::string NormalFolderPath(std::string_view folder);

// The rows for folder (Windows form, "C:\a\b"); the current folder's row is the last open one.
// false when the folder cannot be listed (no rows then).
bool FolderRows(std::string_view folder, std::vector<FolderRow>& rows);

}  // namespace trovex::app
