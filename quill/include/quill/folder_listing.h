// The folder listing of the containers: the plain files of one folder that match a pattern.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill {

// The folder with every trailing backslash removed and one added.
std::string FolderBase(std::string_view folder);

// Names (or, with fullPaths, FolderBase(folder) + name) of the files of folder that match pattern
// (* and ?; empty means every file), in the order the file system lists them. Folders, hidden
// and system files are left out. false when folder is not an existing folder.
bool ListFolderFiles(std::string_view folder, std::string_view pattern, bool fullPaths,
                     std::vector<std::string>& out);

}  // namespace quill
