// The user's home folder on the host.
#pragma once

#include <string>

namespace platform {

// $HOME, else the password database's entry, else "/".
std::string HomeFolder();

// $XDG_DATA_HOME, else ~/.local/share: the folder that holds the per-user "workbench" folder.
std::string DataHomeFolder();

}  // namespace platform
