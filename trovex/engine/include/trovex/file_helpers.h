// The two file-system tests of the program.
#pragma once

#include <string_view>

namespace trovex {

// True when the path is a folder, and also when its attributes cannot be read (such a path is then
// handled as a folder that cannot be listed).
bool IsFolder(std::string_view path);

// True when the path names an existing entry that is not a folder; hidden files count.
bool FileExists(std::string_view path);

}  // namespace trovex
