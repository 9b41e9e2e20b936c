// The backup copies of writes in place: each records which file it belongs to, so that a write a
// kill interrupted is found and undone later.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "unique_fd.h"

namespace platform {

// The old bytes of one file, flushed to the backup folder before the file is written in place.
// Locked while its writer lives, so that a running write is never taken for an interrupted one;
// removed when it goes out of scope unless kept.
class BackupCopy {
 public:
  BackupCopy() = default;
  BackupCopy(const BackupCopy&) = delete;
  BackupCopy& operator=(const BackupCopy&) = delete;
  ~BackupCopy();

  // Writes the copy of old, the bytes of file (status), which is about to receive content.
  // Fails at the step the error belongs to (Backup, Write or Flush) into step.
  std::error_code Make(const std::string& file, const struct stat& status, std::string_view old,
                       std::string_view content, RewriteStep& step);
  // Writes old back into the file fd after a failed write; on failure the copy is kept.
  std::error_code PutBack(int fd, std::string_view old);

 private:
  UniqueFd folder_;
  UniqueFd copy_;
  std::string name_;
  std::pair<std::uint64_t, std::uint64_t> identity_;  // device and inode of the file
  bool kept_ = false;
};

// Before a file is rewritten: when a killed write of it left a copy, its old bytes are put back
// and ECANCELED returned (content read from it before was the damaged one); a file changed since
// keeps its copy, and both are named. Told through the notices either way.
std::error_code RecoverInterruptedWrite(const struct stat& status);

}  // namespace platform
