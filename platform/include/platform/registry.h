// Registry string values, read from ConfigFolder()/registry.reg (the text format of registry
// exports: "[ROOT\key\path]" sections, "name"="value" lines, "\\" and "\"" escapes in values).
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// Key paths and value names compare without regard to case; "" names the key's default value
// ("@"); a later definition in the file overrides an earlier one, as importing it would. Only
// string values are found. The file may be UTF-16 (as exported) or UTF-8; values come back in
// the ANSI code page where it holds them. The desktop value
// (CurrentUser "software\microsoft\windows\currentversion\explorer\shell folders", "Desktop")
// defaults to the user's desktop folder in Windows form when the file does not set it.
bool ReadRegistryString(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                        std::string& value);

}  // namespace platform
