// The user's desktop folder on the host.
#pragma once

#include <string>

namespace platform {

// XDG_DESKTOP_DIR from the environment or from user-dirs.dirs, else ~/Desktop.
std::string DesktopFolder();

}  // namespace platform
