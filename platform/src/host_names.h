// Host names in Windows form and back: the one place that decides how a name crosses over.
//
// A host name is any run of bytes but "/" and NUL; names on this system are UTF-8. A Windows name
// is UTF-8 without the characters a Windows path cannot hold: \ : * ? " < > | and the controls 1
// to 31. Every byte a Windows name cannot carry as it stands (one of those characters, or a byte
// that is no part of valid UTF-8) is carried as the private-use character U+F000 + the byte value,
// so U+F001 to U+F0FF; a character of that range in a host name is carried byte by byte the same
// way. So every host name has exactly one Windows form, and that form maps back to the very same
// bytes: a name can never address another file. The other characters of the range (those that
// would give back NUL, "/", "." or any plain character) are never produced and stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kCarriedByteBase = 0xF000;

std::string HostNameToWindows(std::string_view hostName);
std::string WindowsNameToHost(std::string_view windowsName);

}  // namespace platform
