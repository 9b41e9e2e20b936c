// NonFolderExists: whether a path names an entry other than a folder.
#pragma once

#include <string_view>

namespace trovex {

// True when the path names an existing entry that is not a folder; hidden files count, and so do
// entries that are no plain file (a pipe, a device), unlike platform::FileExists.
bool NonFolderExists(std::string_view path);

}  // namespace trovex
