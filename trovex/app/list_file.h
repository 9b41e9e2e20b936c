// The list file "files.txt": its free name on the desktop and its content.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace trovex::app {

// folder (ending in "\") + "files.txt", or the first "files<n>.txt" (n = 1, 2, ...) that does
// not exist yet.
std::string FreeListFileName(std::string_view folder);

// The desktop folder: the registry's shell folder "Desktop", ending in "\".
std::string DesktopFolder();

struct WrittenListFile {
  std::string name;       // the free name taken
  std::error_code error;  // why the file could not be written; empty when it was
};

// Writes entries in lower case, one per line ended by CR LF, to a new file of the free name in
// folder.
WrittenListFile WriteListFile(std::string_view folder, const std::vector<std::string>& entries);

// The message of a list file that could not be written: its name and the reason.
std::string ListFileFailure(const WrittenListFile& written);

}  // namespace trovex::app
