// Existence tests, length and attributes of files and folders.
#include <sys/stat.h>

#include "fault_gate.h"
#include "host_files.h"
#include "host_path.h"
#include "platform/files.h"

namespace platform {
namespace {

// stat through links; false for an empty (unmapped) path or a failed lookup.
bool StatPath(std::string_view path, std::string& host, struct stat& status) {
  if (fault::FileOperationFails()) return false;
  return OnExistingEntry(path, [&](const std::string& candidate) {
    // Set before the lookup, so that after a success the caller has the host path that stat
    // accepted.
    host = candidate;
    return ::stat(host.c_str(), &status) == 0;
  });
}

bool IsHiddenName(std::string_view name) {
  return name.size() > 0 && name.front() == '.' && name != "." && name != "..";
}

}  // namespace

bool FileExists(std::string_view path) {
  std::string host;
  struct stat status {};
  // Folders and devices give false; a link counts as whatever it points to.
  return StatPath(path, host, status) && S_ISREG(status.st_mode);
}

bool FolderExists(std::string_view path) {
  std::string host;
  struct stat status {};
  return StatPath(path, host, status) && S_ISDIR(status.st_mode);
}

std::int64_t FileLength(std::string_view path) {
  std::string host;
  struct stat status {};
  // -1 keeps a failed lookup or a folder apart from an empty file, whose length is 0.
  if (!StatPath(path, host, status) || !S_ISREG(status.st_mode)) return -1;
  return static_cast<std::int64_t>(status.st_size);
}

int GetAttributes(std::string_view path) {
  std::string host;
  struct stat status {};
  if (!StatPath(path, host, status)) return -1;
  unsigned attributes = kAttrNormal;
  if (S_ISDIR(status.st_mode)) attributes |= kAttrDirectory;
  if (!OwnerMayWrite(status)) attributes |= kAttrReadOnly;
  if (IsHiddenName(HostBaseName(host))) attributes |= kAttrHidden;
  return static_cast<int>(attributes);
}

bool SetAttributes(std::string_view path, unsigned attributes) {
  std::string host;
  struct stat status {};
  if (!StatPath(path, host, status)) return false;
  // Keeps the permission bits and drops the file type, which chmod does not take.
  mode_t mode = status.st_mode & 07777;
  // Setting read-only removes write permission for everybody, but clearing it restores only the
  // owner's: 0664 becomes 0444 and then 0644. The other attribute bits have no effect here.
  mode = (attributes & kAttrReadOnly) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  return ::chmod(host.c_str(), mode) == 0;
}

}  // namespace platform
