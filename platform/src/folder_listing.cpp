// ListFolder: the entries of one folder that match a wildcard pattern.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "fault_gate.h"
#include "host_files.h"
#include "host_path.h"
#include "platform/files.h"
#include "unique_dir.h"

namespace platform {
namespace {

bool Wanted(bool isFolder, bool hidden, EntryFilter filter) {
  switch (filter) {
    case EntryFilter::PlainFiles:
      return !isFolder && !hidden;
    case EntryFilter::AllFiles:
      return !isFolder;
    case EntryFilter::FilesAndFolders:
      return !hidden;
  }
  return false;
}

// Whether the entry can be passed over on what the listing itself says (its name, and its kind
// unless it is a link or the file system does not tell): spares the lookup of entries the filter
// drops anyway and of pipes, devices and sockets.
bool PassedOverUnseen(std::string_view name, unsigned char type, EntryFilter filter) {
  const bool hidden = name.front() == '.';
  switch (type) {
    case DT_DIR:
      return !Wanted(true, hidden, filter);
    case DT_REG:
      return !Wanted(false, hidden, filter);
    case DT_LNK:
    case DT_UNKNOWN:
      return !Wanted(true, hidden, filter) && !Wanted(false, hidden, filter);
    default:
      return true;
  }
}

}  // namespace

bool ListFolder(std::string_view folder, std::string_view pattern, EntryFilter filter,
                std::vector<FolderEntry>& entries) {
  entries.clear();
  if (fault::FileOperationFails()) return false;
  UniqueDir dir;
  OnExistingEntry(folder, [&](const std::string& host) {
    dir.reset(::opendir(host.c_str()));
    return dir != nullptr;
  });
  if (!dir) return false;
  const int dirFd = ::dirfd(dir.get());
  while (const dirent* raw = ::readdir(dir.get())) {
    const std::string_view name = raw->d_name;
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) continue;
    if (PassedOverUnseen(name, raw->d_type, filter)) continue;
    struct stat status {};
    if (::fstatat(dirFd, raw->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    FolderEntry entry;
    entry.isLink = S_ISLNK(status.st_mode);
    // A link counts as what it points to; a dangling one is no entry at all.
    if (entry.isLink && ::fstatat(dirFd, raw->d_name, &status, 0) != 0) continue;
    // Only plain files and folders: reading a pipe or a device would block or never end.
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) continue;
    entry.name = std::string(name);
    entry.isFolder = S_ISDIR(status.st_mode);
    entry.hidden = name.front() == '.';
    entry.readOnly = !OwnerMayWrite(status);
    entry.size = entry.isFolder ? 0 : static_cast<std::int64_t>(status.st_size);
    if (Wanted(entry.isFolder, entry.hidden, filter)) entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace platform
