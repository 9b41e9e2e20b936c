// The backup copies that writes in place keep in the per-user backup folder (BackupFolder), and
// what becomes of those that a killed write left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// Receives each line that tells the user what happened to a backup copy or the backup folder: a
// file put back from its copy, a copy left beside a file that changed since, a folder refused.
// By default the lines go to standard error; an empty receiver restores that.
void SetBackupNotices(std::function<void(std::string_view line)> receiver);

enum class LeftoverState {
  Interrupted,  // the file holds part of a write that never finished: its copy belongs back
  Changed,      // the file changed since the write was interrupted: both are kept
  Gone,         // no file of the copy's device and inode at its path any more
};

struct LeftoverBackup {
  std::string copy;  // host path of the copy in the backup folder
  std::string file;  // host path of the file it belongs to
  std::uint64_t size = 0;
  LeftoverState state = LeftoverState::Interrupted;
};

// The copies that interrupted writes left, without the ones whose writer still runs. Empty, and
// no error, when the backup folder does not exist; an error when it cannot be opened safely.
std::error_code ListLeftoverBackups(std::vector<LeftoverBackup>& leftovers);

// Puts the old bytes of every interrupted write back and removes its copy; with evenChanged, also
// those of files that changed since (their present bytes are lost). Each file put back and each
// copy left is told through the notices. The number of copies left.
std::size_t RestoreLeftoverBackups(bool evenChanged);

}  // namespace platform
