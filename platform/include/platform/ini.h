// The INI-file reader with the behaviour of the Windows profile reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Section and key names compare without regard to case; blanks around names and values are
// dropped; a value in matching quotes loses them; the first of duplicate sections and keys wins;
// lines before the first section are ignored; a line starting with ";" is a comment (no other
// comment stripping). The result is cut to bufferSize - 1 characters. A missing file, section or
// key gives fallback (cut the same way).
std::string ReadProfileString(std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize,
                              std::string_view iniPath);

}  // namespace platform
