// RewriteFile: the one routine that rewrites a file, by temporary file and rename where that is
// indistinguishable from writing in place, else in place behind a flushed backup copy.
#include "safe_rewrite.h"
#include "last_error.h"
#include "write_all_at.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>
#include <set>
#include <utility>

#include "backup_store.h"
#include "fault_gate.h"
#include "host_files.h"
#include "platform/config.h"
#include "rewrite_temporary.h"
#include "unique_fd.h"

namespace platform {
namespace {

RewriteResult Failed(RewriteStep step, std::error_code error) {
  return {error, step};
}

std::string FolderOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

// Removes the temporary file unless it took the original's place.
class TemporaryGuard {
 public:
  TemporaryGuard(int folderFd, std::string name) : folderFd_(folderFd), name_(std::move(name)) {}
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;
  ~TemporaryGuard() {
    if (!kept_) ::unlinkat(folderFd_, name_.c_str(), 0);
  }
  void Keep() { kept_ = true; }

 private:
  int folderFd_;
  std::string name_;
  bool kept_ = false;
};

// Writes the whole content; an injected fault writes half of it first, as a full disk would.
std::error_code WriteStep(int fd, std::string_view bytes) {
  fault::RewriteStepReached(RewriteStep::Write, fd);
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Write)) {
    WriteAllAt(fd, bytes.substr(0, bytes.size() / 2), 0);
    return injected;
  }
  return WriteAllAt(fd, bytes, 0);
}

std::error_code FlushStep(int fd) {
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Flush)) return injected;
  if (::fsync(fd) != 0) return LastError();
  return {};
}

std::error_code CloseStep(UniqueFd& fd) {
  if (!fd.Close()) return LastError();
  return {};
}

void FlushFolder(int folderFd) {
  // The rename is durable only once the folder is flushed; a failure here loses nothing.
  ::fsync(folderFd);
}

// The NUL-separated names of a file's extended attributes; false when they cannot be listed.
bool ListAttributeNames(int fd, std::string& names) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      // A file system without extended attributes has none to copy.
      names.clear();
      return errno == ENOTSUP;
    }
    names.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: the list grew meanwhile
  }
  return false;
}

template <typename Each>
void ForEachName(std::string_view names, Each&& each) {
  while (!names.empty()) {
    const std::size_t end = names.find('\0');
    const std::string name(names.substr(0, end));
    if (!name.empty()) each(name);
    if (end == std::string_view::npos) break;
    names.remove_prefix(end + 1);
  }
}

// Gives the temporary file exactly the original's extended attributes, its ACLs among them: the
// original's are copied, and any the temporary file inherited from the folder are removed (its
// own mark excepted, which goes just before the rename).
bool CopyExtendedAttributes(int originalFd, int tempFd, const std::string& keep) {
  std::string wanted;
  std::string present;
  if (!ListAttributeNames(originalFd, wanted) || !ListAttributeNames(tempFd, present)) {
    return false;
  }
  bool copied = true;
  std::set<std::string> wantedNames;
  ForEachName(wanted, [&](const std::string& name) {
    wantedNames.insert(name);
    if (!copied) return;
    const ssize_t size = ::fgetxattr(originalFd, name.c_str(), nullptr, 0);
    if (size < 0) {
      copied = false;
      return;
    }
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(originalFd, name.c_str(), value.data(), value.size());
    copied = got == size && ::fsetxattr(tempFd, name.c_str(), value.data(), value.size(), 0) == 0;
  });
  ForEachName(present, [&](const std::string& name) {
    if (copied && name != keep && wantedNames.count(name) == 0) {
      copied = ::fremovexattr(tempFd, name.c_str()) == 0;
    }
  });
  return copied;
}

bool HasMode(int fd, const struct stat& status, mode_t mode) {
  struct stat now {};
  return ::fstat(fd, &now) == 0 && (now.st_mode & 07777) == mode && now.st_uid == status.st_uid &&
         now.st_gid == status.st_gid;
}

// Makes the temporary file what the original is before it holds a byte: owner and group first (a
// change of owner clears set-id bits, which the mode then restores), extended attributes, then
// the exact mode. false when any of it cannot be done or did not take, so that the file is
// written in place instead.
bool TakeOverIdentity(int tempFd, int originalFd, const struct stat& status, mode_t finalMode) {
  struct stat temp {};
  if (::fstat(tempFd, &temp) != 0) return false;
  if ((temp.st_uid != status.st_uid || temp.st_gid != status.st_gid) &&
      ::fchown(tempFd, status.st_uid, status.st_gid) != 0) {
    return false;
  }
  if (!CopyExtendedAttributes(originalFd, tempFd, kTemporaryMark)) return false;
  return ::fchmod(tempFd, finalMode) == 0 && HasMode(tempFd, status, finalMode);
}

bool FolderWritable(int folderFd) {
  return ::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

// A rename keeps what the file is only for a file with one name, whose owner we are (or can set).
bool RenameMayKeepIdentity(int folderFd, const struct stat& status) {
  const uid_t self = ::geteuid();
  return status.st_nlink == 1 && (self == 0 || self == status.st_uid) && FolderWritable(folderFd);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The last look before the rename or the write in place, under an advisory lock on the original
// that this process holds until it closes fd: the name must still lead to the file, and the file
// must be as it was read (size, times to the nanosecond; the change time counts every change).
// A lock another process holds means another rewrite is under way: the file is left to it.
std::error_code LockUnchanged(int folderFd, const std::string& name, int fd,
                              const FileStamp& expected) {
  fault::RewriteStepReached(RewriteStep::Recheck, fd);
  const std::error_code changed = std::make_error_code(std::errc::device_or_resource_busy);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? changed : LastError();
  }
  struct stat opened {};
  struct stat named {};
  if (::fstat(fd, &opened) != 0) return LastError();
  if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      !SameFile(opened, named) || StampOf(opened) != expected) {
    return changed;
  }
  return {};
}

enum class RenameOutcome { Done, Failed, InPlaceInstead };

// original: the opened original file and its status, or none when the name is new.
RenameOutcome ReplaceByRename(int folderFd, const std::string& name, std::string_view content,
                              int originalFd, const struct stat* original,
                              const std::optional<FileStamp>& readAs,
                              std::optional<mode_t> finalMode, RewriteResult& result) {
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Create)) {
    result = Failed(RewriteStep::Create, injected);
    return RenameOutcome::Failed;
  }
  // A new file holds nothing private yet: it is made as any new file is (umask, default ACL).
  std::string tempName;
  UniqueFd fd = CreateTemporary(folderFd, name, original ? 0600 : 0666, tempName);
  if (!fd.valid()) {
    result = Failed(RewriteStep::Create, LastError());
    return RenameOutcome::Failed;
  }
  TemporaryGuard guard(folderFd, tempName);
  if (original && !TakeOverIdentity(fd.get(), originalFd, *original,
                                    finalMode.value_or(original->st_mode & 07777))) {
    return RenameOutcome::InPlaceInstead;
  }
  if (!original && finalMode && ::fchmod(fd.get(), *finalMode) != 0) {
    result = Failed(RewriteStep::Write, LastError());
    return RenameOutcome::Failed;
  }
  if (const std::error_code error = WriteStep(fd.get(), content)) {
    result = Failed(RewriteStep::Write, error);
    return RenameOutcome::Failed;
  }
  if (original) {
    // Writing clears set-id bits, which the file must keep.
    const mode_t mode = finalMode.value_or(original->st_mode & 07777);
    if ((mode & 06000) != 0 && ::fchmod(fd.get(), mode) != 0) {
      result = Failed(RewriteStep::Write, LastError());
      return RenameOutcome::Failed;
    }
    if (!HasMode(fd.get(), *original, mode)) return RenameOutcome::InPlaceInstead;
  }
  UnmarkTemporary(fd.get());
  if (std::error_code error = FlushStep(fd.get()); error || (error = CloseStep(fd))) {
    result = Failed(RewriteStep::Flush, error);
    return RenameOutcome::Failed;
  }
  if (original) {
    if (const std::error_code error =
            LockUnchanged(folderFd, name, originalFd, readAs.value_or(StampOf(*original)))) {
      result = Failed(RewriteStep::Recheck, error);
      return RenameOutcome::Failed;
    }
  }
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Rename)) {
    result = Failed(RewriteStep::Rename, injected);
    return RenameOutcome::Failed;
  }
  // A new file must not replace one that appeared meanwhile under its name.
  const unsigned flags = original ? 0 : RENAME_NOREPLACE;
  int renamed = ::renameat2(folderFd, tempName.c_str(), folderFd, name.c_str(), flags);
  if (renamed != 0 && flags != 0 && errno == EINVAL) {
    renamed = ::renameat(folderFd, tempName.c_str(), folderFd, name.c_str());  // no flag here
  }
  if (renamed != 0) {
    result = Failed(RewriteStep::Rename, LastError());
    return RenameOutcome::Failed;
  }
  guard.Keep();
  FlushFolder(folderFd);
  result = {};
  return RenameOutcome::Done;
}

std::error_code ReadAll(int fd, std::size_t expected, std::string& bytes) {
  try {
    bytes.assign(expected, '\0');
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
  std::size_t length = 0;
  while (length < bytes.size()) {
    const ssize_t got =
        ::pread(fd, bytes.data() + length, bytes.size() - length, static_cast<off_t>(length));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return LastError();
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  bytes.resize(length);
  return {};
}

RewriteResult RewriteInPlace(int folderFd, const std::string& name, std::string_view content,
                             const struct stat& status, const FileStamp& readAs,
                             std::optional<mode_t> finalMode) {
  // Without the owner's write bit only root writes in place: anyone else would have to change
  // the file's mode for the time of the write, which a kill could leave changed.
  if (!OwnerMayWrite(status) && ::geteuid() != 0) {
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::permission_denied));
  }
  UniqueFd fd(::openat(folderFd, name.c_str(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) return Failed(RewriteStep::Check, LastError());
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return Failed(RewriteStep::Check, LastError());
  if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) {
    return Failed(RewriteStep::Check, std::error_code(ESTALE, std::generic_category()));
  }
  std::string old;
  if (const std::error_code error =
          ReadAll(fd.get(), static_cast<std::size_t>(opened.st_size), old)) {
    return Failed(RewriteStep::Check, error);
  }

  // The backup copy: flushed before the file is touched, so a kill mid-write loses nothing.
  // The copy records the file's whole path, so that a write a kill interrupts is found later.
  std::string target;
  if (!OpenedPath(folderFd, target)) return Failed(RewriteStep::Check, LastError());
  target += '/';
  target += name;
  BackupCopy backup;
  RewriteStep backupStep = RewriteStep::None;
  if (const std::error_code error = backup.Make(target, opened, old, content, backupStep)) {
    return Failed(backupStep, error);
  }

  if (const std::error_code error = LockUnchanged(folderFd, name, fd.get(), readAs)) {
    return Failed(RewriteStep::Recheck, error);
  }
  // Room for a larger content is taken first where the file system can, so that a full disk
  // shows before any byte of the file changes.
  if (content.size() > old.size() &&
      ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
    return Failed(RewriteStep::Write, LastError());
  }
  RewriteResult result;
  if (std::error_code error = WriteStep(fd.get(), content)) {
    result = Failed(RewriteStep::Write, error);
  } else if (::ftruncate(fd.get(), static_cast<off_t>(content.size())) != 0) {
    result = Failed(RewriteStep::Write, LastError());
  } else if ((error = FlushStep(fd.get()))) {
    result = Failed(RewriteStep::Flush, error);
  } else if (finalMode && ::fchmod(fd.get(), *finalMode) != 0) {
    result = Failed(RewriteStep::Write, LastError());
  }
  if (result.error) {
    if (const std::error_code error = backup.PutBack(fd.get(), old)) {
      return Failed(RewriteStep::Restore, error);
    }
    return result;
  }
  if (std::error_code error = CloseStep(fd)) return Failed(RewriteStep::Flush, error);
  return {};
}

}  // namespace

FileStamp StampOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::int64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
          static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

void IgnoreFileSizeSignal() {
  // Set on every write, not once: it costs one call, and a caller that reset it is covered too.
  ::signal(SIGXFSZ, SIG_IGN);
}

bool ResolveLinkedFile(int folderFd, const std::string& name, ResolvedFile& file,
                       std::error_code& error) {
  // The link is followed once, to an opened file; its folder is then opened by the path the
  // kernel gives for that file, and the name there must still be that very file.
  const UniqueFd target(::openat(folderFd, name.c_str(), O_PATH | O_CLOEXEC));
  struct stat opened {};
  if (!target.valid() || ::fstat(target.get(), &opened) != 0) {
    error = LastError();
    return false;
  }
  std::string real;
  if (!OpenedPath(target.get(), real)) {
    error = LastError();
    return false;
  }
  file.folderPath = FolderOf(real);
  file.name = std::string(HostBaseName(real));
  file.folder = UniqueFd(::open(file.folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat named {};
  if (!file.folder.valid() ||
      ::fstatat(file.folder.get(), file.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    error = LastError();
    return false;
  }
  if (!SameFile(opened, named)) {
    error = std::error_code(ESTALE, std::generic_category());
    return false;
  }
  return true;
}

bool OpenedPath(int fd, std::string& path) {
  std::string link = "/proc/self/fd/";
  link += std::to_string(fd);
  std::string buffer(PATH_MAX, '\0');
  for (;;) {
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  // A file or folder removed meanwhile is named "... (deleted)": no path leads to it any more.
  if (buffer.empty() || buffer.front() != '/' || buffer.ends_with(" (deleted)")) {
    errno = ENOENT;
    return false;
  }
  path = std::move(buffer);
  return true;
}

RewriteResult RewriteInFolder(int folderFd, const std::string& name, std::string_view content,
                              const HostRewriteRules& rules) {
  IgnoreFileSizeSignal();
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Check)) {
    return Failed(RewriteStep::Check, injected);
  }
  // The original is opened first and everything after concerns that opened file. Not blocking:
  // a pipe in its place must not hold up the rewrite; a link in its place is not followed.
  UniqueFd original(
      ::openat(folderFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!original.valid() && errno == EACCES) {
    original = UniqueFd(::openat(folderFd, name.c_str(),
                                 O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  }
  RewriteResult result;
  if (!original.valid()) {
    if (errno == ELOOP) {
      // A link took the file's place since it was resolved.
      return Failed(RewriteStep::Check, std::error_code(ESTALE, std::generic_category()));
    }
    if (errno != ENOENT) return Failed(RewriteStep::Check, LastError());
    if (rules.expected) {
      return Failed(RewriteStep::Check, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    SweepStaleTemporaries(folderFd);
    ReplaceByRename(folderFd, name, content, -1, nullptr, {}, rules.finalMode, result);
    return result;
  }
  struct stat status {};
  if (::fstat(original.get(), &status) != 0) return Failed(RewriteStep::Check, LastError());
  if (S_ISDIR(status.st_mode)) {
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::is_a_directory));
  }
  if (!S_ISREG(status.st_mode)) {
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::invalid_argument));
  }
  if (rules.expected &&
      (rules.expected->device != status.st_dev || rules.expected->inode != status.st_ino)) {
    return Failed(RewriteStep::Check, std::error_code(ESTALE, std::generic_category()));
  }
  // Permission first: a writable folder must never let a file the user may not write be replaced.
  if (OwnerMayWrite(status)) {
    if (::faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
      return Failed(RewriteStep::Check, LastError());
    }
  } else if (!rules.rewriteReadOnly || (::geteuid() != 0 && ::geteuid() != status.st_uid)) {
    // Read-only: only its owner could lift the attribute, and only when asked to.
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::permission_denied));
  }
  if (const std::error_code error = RecoverInterruptedWrite(status)) {
    return Failed(RewriteStep::Check, error);
  }
  const FileStamp readAs = rules.readAs.value_or(StampOf(status));
  fault::RewriteStepReached(RewriteStep::Check, original.get());
  SweepStaleTemporaries(folderFd);
  if (RenameMayKeepIdentity(folderFd, status) &&
      ReplaceByRename(folderFd, name, content, original.get(), &status, readAs, rules.finalMode,
                      result) != RenameOutcome::InPlaceInstead) {
    return result;
  }
  return RewriteInPlace(folderFd, name, content, status, readAs, rules.finalMode);
}

RewriteResult RewriteHostFile(const std::string& hostPath, std::string_view content,
                              const HostRewriteRules& rules) {
  if (hostPath.empty()) {
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::no_such_file_or_directory));
  }
  // The path is resolved once, into an opened folder and a name in it.
  std::string_view path = hostPath;
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path == "/")
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::is_a_directory));
  ResolvedFile file;
  file.folderPath = FolderOf(std::string(path));
  file.name = std::string(HostBaseName(path));
  file.folder = UniqueFd(::open(file.folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!file.folder.valid()) return Failed(RewriteStep::Check, LastError());
  struct stat status {};
  if (::fstatat(file.folder.get(), file.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(status.st_mode)) {
    // A link to a file has its target rewritten; the link stays a link.
    std::error_code error;
    const std::string link = file.name;
    const UniqueFd linkFolder = std::move(file.folder);
    if (!ResolveLinkedFile(linkFolder.get(), link, file, error)) {
      return Failed(RewriteStep::Check, error);
    }
  }
  return RewriteInFolder(file.folder.get(), file.name, content, rules);
}

}  // namespace platform
