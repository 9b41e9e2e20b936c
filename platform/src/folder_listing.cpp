// ListFolder: the entries of one folder that match a wildcard pattern.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "fault_gate.h"
#include "host_files.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "unique_dir.h"

namespace platform {
namespace {

bool Wanted(const FolderEntry& entry, EntryFilter filter) {
  switch (filter) {
    case EntryFilter::PlainFiles:
      return !entry.isFolder && !entry.hidden;
    case EntryFilter::AllFiles:
      return !entry.isFolder;
    case EntryFilter::FilesAndFolders:
      return !entry.hidden;
  }
  return false;
}

}  // namespace

bool ListFolder(std::string_view folder, std::string_view pattern, EntryFilter filter,
                std::vector<FolderEntry>& entries) {
  entries.clear();
  if (fault::FileOperationFails()) return false;
  const std::string host = ToHostPath(folder);
  if (host.empty()) return false;
  UniqueDir dir(::opendir(host.c_str()));
  if (!dir) return false;
  const int dirFd = ::dirfd(dir.get());
  while (const dirent* raw = ::readdir(dir.get())) {
    const std::string_view name = raw->d_name;
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) continue;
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
    if (Wanted(entry, filter)) entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace platform
