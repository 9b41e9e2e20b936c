// The per-user folders below $XDG_DATA_HOME/workbench that hold copies of the user's files: each
// level opened without following links, and the folder itself readable by the user alone.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "unique_fd.h"

namespace platform {

// Why a folder was not used, for the user: the level refused and what is wrong with it.
struct FolderRefusal {
  std::string path;
  const char* problem = nullptr;  // "it is a link", "it belongs to another user", ...
};

// Opens $XDG_DATA_HOME/workbench/<name>, made (0700) when missing and create is set. Every level
// below the data folder must be a folder of this user, not a link; the last one must be one that
// no one else may write, and is then made readable by the user alone. ENOENT when it is missing
// and not to be made; EPERM, with refusal filled in, when a level is refused.
std::error_code OpenPrivateFolder(std::string_view name, bool create, UniqueFd& folder,
                                  FolderRefusal& refusal);

}  // namespace platform
