// Names of files and folders, UTF-8 on this system: lower case and comparison without regard to
// case one character at a time, never a single byte of a multi-byte character.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Each character in lower case; bytes that are no part of valid UTF-8 stay as they are.
std::string LowerName(std::string_view name);
// Whether two names are equal without regard to case.
bool SameName(std::string_view a, std::string_view b);
// The order of the file lists: by LowerName (whose bytes sort as its characters do), equal ones by
// their bytes, so the order is the same on every run.
bool NameBefore(std::string_view a, std::string_view b);

}  // namespace platform
