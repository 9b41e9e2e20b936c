// OpenFolder: listing and opening relative to an open folder (openat and friends).
#include "platform/open_folder.h"
#include "last_error.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "fault_gate.h"
#include "host_files.h"
#include "host_names.h"
#include "host_path.h"
#include "unique_dir.h"
#include "unique_fd.h"

namespace platform {
namespace {

// The error of an operation the test seam failed.
std::error_code InjectedError() {
  return std::make_error_code(std::errc::io_error);
}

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

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OpenFolder::~OpenFolder() {
  Close();
}

void OpenFolder::Close() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

bool OpenFolder::Open(std::string_view path, std::error_code& error) {
  Close();
  errno = 0;
  OnExistingEntry(path, [&](const std::string& host) {
    fd_ = ::open(host.c_str(), kFolderFlags);
    return fd_ >= 0;
  });
  if (fd_ < 0) error = LastError();
  return fd_ >= 0;
}

bool OpenFolder::OpenSubfolder(const OpenFolder& parent, std::string_view name,
                               std::error_code& error) {
  Close();
  if (fault::FileOperationFails()) {
    error = InjectedError();
    return false;
  }
  fd_ = ::openat(parent.fd_, WindowsNameToHost(name).c_str(), kFolderFlags | O_NOFOLLOW);
  if (fd_ < 0) error = LastError();
  return fd_ >= 0;
}

bool OpenFolder::List(std::string_view pattern, EntryFilter filter,
                      std::vector<FolderEntry>& entries, std::error_code& error) const {
  return ListEntries(pattern, filter, true, entries, error, {});
}

bool OpenFolder::ListNamesAndKinds(std::string_view pattern, EntryFilter filter,
                                   std::vector<FolderEntry>& entries, std::error_code& error,
                                   std::stop_token stop) const {
  return ListEntries(pattern, filter, false, entries, error, stop);
}

bool OpenFolder::ListEntries(std::string_view pattern, EntryFilter filter, bool details,
                             std::vector<FolderEntry>& entries, std::error_code& error,
                             const std::stop_token& stop) const {
  entries.clear();
  if (fault::FileOperationFails()) {
    error = InjectedError();
    return false;
  }
  // The listing reads through a descriptor of its own, so that listings may overlap.
  UniqueFd own(::openat(fd_, ".", kFolderFlags));
  UniqueDir dir(own.valid() ? ::fdopendir(own.get()) : nullptr);
  if (!dir) {
    error = LastError();
    return false;
  }
  own.Release();  // the listing owns it now
  const int dirFd = ::dirfd(dir.get());
  std::size_t read = 0;
  while (const dirent* raw = ::readdir(dir.get())) {
    if (read++ % 256 == 0 && stop.stop_requested()) {
      entries.clear();
      error = std::make_error_code(std::errc::operation_canceled);
      return false;
    }
    const std::string_view hostName = raw->d_name;
    if (hostName == "." || hostName == ".." || PassedOverUnseen(hostName, raw->d_type, filter))
      continue;
    std::string name = HostNameToWindows(hostName);
    if (!WildcardMatch(pattern, name)) continue;
    if (!details && (raw->d_type == DT_REG || raw->d_type == DT_DIR)) {
      FolderEntry entry;
      entry.name = std::move(name);
      entry.isFolder = raw->d_type == DT_DIR;
      entry.hidden = hostName.front() == '.';
      if (Wanted(entry.isFolder, entry.hidden, filter)) entries.push_back(std::move(entry));
      continue;
    }
    struct stat status {};
    if (::fstatat(dirFd, raw->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    FolderEntry entry;
    entry.isLink = S_ISLNK(status.st_mode);
    // A link counts as what it points to; a dangling one is no entry at all.
    if (entry.isLink && ::fstatat(dirFd, raw->d_name, &status, 0) != 0) continue;
    // Only plain files and folders: reading a pipe or a device would block or never end.
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) continue;
    entry.name = std::move(name);
    entry.isFolder = S_ISDIR(status.st_mode);
    entry.hidden = hostName.front() == '.';
    entry.readOnly = !OwnerMayWrite(status);
    entry.size = entry.isFolder ? 0 : static_cast<std::int64_t>(status.st_size);
    if (Wanted(entry.isFolder, entry.hidden, filter)) entries.push_back(std::move(entry));
  }
  return true;
}

bool OpenFolder::ReadFile(std::string_view name, ReadRoom& room, std::error_code& error) const {
  if (fault::FileOperationFails()) {
    error = InjectedError();
    return false;
  }
  errno = 0;
  // Not blocking: a pipe put in the file's place must not hold up the reader.
  const UniqueFd fd(
      ::openat(fd_, WindowsNameToHost(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.valid() && ReadOpenFile(fd.get(), room)) return true;
  error = LastError();
  return false;
}

}  // namespace platform
