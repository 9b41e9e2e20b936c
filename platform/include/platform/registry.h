// Registry string values, read from ConfigFolder()/registry.reg (the text format of registry
// exports: "[ROOT\key\path]" sections, "name"="value" lines, "\\" and "\"" escapes in values).
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// Key paths and value names compare without regard to case. The desktop value
// (CurrentUser "software\microsoft\windows\currentversion\explorer\shell folders", "Desktop")
// defaults to the user's desktop folder in Windows form when the file does not set it.
bool ReadRegistryString(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                        std::string& value);

}  // namespace platform
