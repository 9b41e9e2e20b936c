// The user's home folder on the host.
#pragma once

#include <string>

namespace platform {

// $HOME, else the password database's entry, else "/".
std::string HomeFolder();

}  // namespace platform
