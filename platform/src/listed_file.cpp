// ListedFile: openat from the root's descriptor, folder by folder, never through a link.
#include "platform/listed_file.h"
#include "last_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "fault_gate.h"
#include "host_files.h"
#include "host_names.h"
#include "safe_rewrite.h"
#include "unique_fd.h"

namespace platform {
namespace {

// Finds a file below an already open root folder, then reads or rewrites it by name from its
// folder's descriptor. Open has to return Yes first: it stores the descriptor, the name, the
// file's identity (device and inode) and its stamp. Read refuses a file whose identity has changed
// since, and notes the stamp it read at. Rewrite passes that identity and stamp on as conditions
// and, once it succeeds, takes over the identity of the file now under the name.
FileIdentity IdentityOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// The "/" after the prefix is checked so that "/data/ab" does not count as inside "/data/a".
bool Inside(const std::string& path, const std::string& folder) {
  return folder == "/" ||
         (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

}  // namespace

ListedFile::~ListedFile() {
  Close();
}

void ListedFile::Close() {
  // The exchange leaves -1 behind, so closing again, as the destructor does, cannot close a
  // descriptor number that has since been reused.
  if (folder_ >= 0) ::close(std::exchange(folder_, -1));
  readAs_.reset();
}

ListedFile::Opened ListedFile::Open(const OpenFolder& root, std::string_view relative,
                                    std::error_code& error) {
  Close();
  if (fault::FileOperationFails()) {
    error = std::make_error_code(std::errc::io_error);
    return Opened::Gone;
  }
  // Cleared so that LastError cannot report the errno of some earlier call.
  errno = 0;
  // Works on a duplicate, because the loop closes each folder as it moves on and the root's own
  // descriptor must stay open.
  UniqueFd folder(::fcntl(root.fd_, F_DUPFD_CLOEXEC, 0));
  // For "a\b\c.txt" this opens a, then b from a, and leaves "c.txt" in relative; O_NOFOLLOW makes
  // a link among the folders fail the open.
  for (std::size_t slash = relative.find('\\'); folder.valid() && slash != std::string_view::npos;
       slash = relative.find('\\')) {
    folder = UniqueFd(::openat(folder.get(), WindowsNameToHost(relative.substr(0, slash)).c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    relative.remove_prefix(slash + 1);
  }
  struct stat status {};
  std::string name = WindowsNameToHost(relative);
  if (!folder.valid() || ::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    error = LastError();
    return Opened::Gone;
  }
  if (S_ISLNK(status.st_mode)) {
    ResolvedFile target;
    std::string rootPath;
    if (!ResolveLinkedFile(folder.get(), name, target, error) ||
        ::fstatat(target.folder.get(), target.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (!error) error = LastError();
      return Opened::Gone;
    }
    // Set before the check, so the identity is known for an Outside result too, although folder_
    // stays closed.
    identity_ = IdentityOf(status);
    // Where the link leads is known from the opened folder, so it cannot change after the look.
    std::string folderPath;
    if (!OpenedPath(root.fd_, rootPath) || !OpenedPath(target.folder.get(), folderPath) ||
        !Inside(folderPath + "/" + target.name, rootPath)) {
      return Opened::Outside;
    }
    // From here on the link's target stands in for the link, which Read could not open because of
    // O_NOFOLLOW.
    folder = std::move(target.folder);
    name = std::move(target.name);
  }
  identity_ = IdentityOf(status);
  stamp_ = StampOf(status);
  folder_ = folder.Release();
  name_ = std::move(name);
  return Opened::Yes;
}

bool ListedFile::Read(std::string& bytes, std::error_code& error) {
  if (fault::FileOperationFails()) {
    error = std::make_error_code(std::errc::io_error);
    return false;
  }
  errno = 0;
  // Not blocking: a pipe put in the file's place must not hold up the reader.
  const UniqueFd fd(
      ::openat(folder_, name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  struct stat status {};
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
    error = LastError();
    return false;
  }
  if (IdentityOf(status) != identity_) {
    error = std::error_code(ESTALE, std::generic_category());
    return false;
  }
  // Noted before the read: a change during the read shows as a change at the rewrite.
  readAs_ = StampOf(status);
  if (ReadOpenFile(fd.get(), bytes)) return true;
  error = LastError();
  return false;
}

RewriteResult ListedFile::Rewrite(std::string_view content, const RewriteOptions& options) {
  if (fault::FileOperationFails()) {
    return {std::make_error_code(std::errc::io_error), RewriteStep::Check};
  }
  HostRewriteRules rules;
  rules.rewriteReadOnly = options.rewriteReadOnly;
  rules.expected = identity_;
  // Empty when no Read has come since Open, as Close resets it.
  rules.readAs = readAs_;
  const RewriteResult result = RewriteInFolder(folder_, name_, content, rules);
  struct stat status {};
  if (result && ::fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    // If the rewrite put a new inode under the name, keeping the old identity would make the next
    // Read fail with ESTALE.
    identity_ = IdentityOf(status);
    stamp_ = StampOf(status);
  }
  return result;
}

}  // namespace platform
