// The temporary files of the rewrite routine: created private, marked as ours, and swept only
// when that mark says a killed rewrite left them.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "unique_fd.h"

namespace platform {

// The extended attribute that marks a temporary file as ours.
inline constexpr const char* kTemporaryMark = "user.workbench.temporary";

// Creates ".<base>.wb<pid>-<token>" in the folder with mode (umask applied), never through a
// link; the token is 128 random bits, also kept in the kTemporaryMark attribute: a user's file
// never carries both by accident. name receives the name; an invalid descriptor with errno set on
// failure.
UniqueFd CreateTemporary(int folderFd, std::string_view base, mode_t mode, std::string& name);

// Drops the mark before the temporary file takes the original's place.
void UnmarkTemporary(int fd);

// Removes the marked temporary files that killed processes of this user left in the folder, once
// per folder and process, and logs each removal on stderr. Only in a folder no one else may
// write: there nobody can put another file under a checked name before it is removed.
void SweepStaleTemporaries(int folderFd);

}  // namespace platform
