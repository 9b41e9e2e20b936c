// The drive letters and the host folders behind them.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace platform {

struct DriveMap {
  // Host root of A: to Z:, absolute, without a trailing "/" (except "/" itself); empty when the
  // letter is not mapped.
  std::array<std::string, 26> roots;
};

// The map in force, read on first use: WORKBENCH_DRIVES when set, else the [drives] section of
// ConfigFolder()/workbench.ini, else C: = DefaultCDriveFolder() and Z: = "/".
std::shared_ptr<const DriveMap> CurrentDriveMap();

// Reads a map in the form of WORKBENCH_DRIVES: "C=/srv/wb;Z=/". Entries that name no letter or
// no folder are skipped.
DriveMap ParseDriveList(std::string_view list);

}  // namespace platform
