// Where the workbench keeps its per-user files on the host.
#pragma once

#include <string>

namespace platform {

// The per-user configuration folder: WORKBENCH_CONFIG_DIR when set, else
// $XDG_CONFIG_HOME/workbench, else ~/.config/workbench. Not created here.
std::string ConfigFolder();

// The per-user data folder behind the default C: drive: $XDG_DATA_HOME/workbench/C, else
// ~/.local/share/workbench/C. Created on first use.
std::string DefaultCDriveFolder();

// Where a file rewritten in place keeps the copy of its old bytes until the new ones are on the
// disk: $XDG_DATA_HOME/workbench/backup, else ~/.local/share/workbench/backup. Created by the
// first write in place, readable by the user alone (see backups.h); this names it only.
std::string BackupFolder();

}  // namespace platform
