// The list file "files.txt": its free name on the desktop and its content.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trovex::app {

// folder (ending in "\") + "files.txt", or the first "files<n>.txt" (n = 1, 2, ...) that does
// not exist yet.
std::string FreeListFileName(std::string_view folder);

// The desktop folder: the registry's shell folder "Desktop", ending in "\".
std::string DesktopFolder();

// Writes entries in lower case, one per line ended by CR LF, to a new file of the free name in
// folder; the name written, or empty when the file could not be created.
std::string WriteListFile(std::string_view folder, const std::vector<std::string>& entries);

}  // namespace trovex::app
