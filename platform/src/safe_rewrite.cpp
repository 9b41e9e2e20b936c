// RewriteFile: the one routine that rewrites a file, by temporary file and rename where that is
// indistinguishable from writing in place, else in place behind a flushed backup copy.
#include "safe_rewrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <set>
#include <utility>

#include "backup_store.h"
#include "fault_gate.h"
#include "host_files.h"
#include "unique_dir.h"
#include "unique_fd.h"

namespace platform {
namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

RewriteResult Failed(RewriteStep step, std::error_code error) {
  return {error, step};
}

std::string FolderOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

std::atomic<unsigned> sequence{0};

// ".<name>.wb<pid>-<n>": hidden, named after the file it replaces, and telling which process made
// it. Part of the name only: the whole of a long one plus the suffix would exceed NAME_MAX.
std::string TempName(std::string_view base) {
  // Appended piece by piece: "." + std::string(...) trips a false -Wrestrict of g++ 12 at -O3.
  std::string name = ".";
  name += base.substr(0, 100);
  name += ".wb";
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(sequence++);
  return name;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The process that made a temporary file of ours, 0 when the name is not one.
pid_t TempMaker(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return 0;
  const std::size_t mark = name.rfind(".wb");
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view rest = name.substr(mark + 3);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
      !AllDigits(rest.substr(dash + 1))) {
    return 0;
  }
  pid_t pid = 0;
  std::from_chars(rest.data(), rest.data() + dash, pid);
  return pid;
}

bool ProcessAlive(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes the temporary files that killed processes of this user left in the folder. Each folder
// is looked at once per process: a replace over a folder of many files lists it only once.
void SweepStaleTemps(const std::string& folder) {
  struct stat folderStatus {};
  if (::stat(folder.c_str(), &folderStatus) != 0) return;
  {
    static std::mutex mutex;
    static std::set<std::pair<dev_t, ino_t>> swept;
    std::lock_guard lock(mutex);
    if (!swept.insert({folderStatus.st_dev, folderStatus.st_ino}).second) return;
  }
  UniqueDir dir(::opendir(folder.c_str()));
  if (!dir) return;
  const int dirFd = ::dirfd(dir.get());
  while (const dirent* entry = ::readdir(dir.get())) {
    const pid_t maker = TempMaker(entry->d_name);
    if (maker <= 0 || maker == ::getpid() || ProcessAlive(maker)) continue;
    struct stat status {};
    if (::fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
      ::unlinkat(dirFd, entry->d_name, 0);
    }
  }
}

// Removes a file of ours (temporary or backup) unless told to keep it.
class FileGuard {
 public:
  explicit FileGuard(std::string path) : path_(std::move(path)) {}
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
  ~FileGuard() {
    if (!kept_) ::unlink(path_.c_str());
  }
  void Keep() { kept_ = true; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool kept_ = false;
};

UniqueFd CreateExclusive(const std::string& folder, std::string_view base, mode_t mode,
                         std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = folder + "/" + TempName(base);
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.valid() || errno != EEXIST) return fd;
  }
  return UniqueFd();
}

std::error_code WriteAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return {};
}

// Writes the whole content; an injected fault writes half of it first, as a full disk would.
std::error_code WriteStep(int fd, std::string_view bytes) {
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Write)) {
    WriteAt(fd, bytes.substr(0, bytes.size() / 2), 0);
    return injected;
  }
  return WriteAt(fd, bytes, 0);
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

void FlushFolder(const std::string& folder) {
  // The rename is durable only once the folder is flushed; a failure here loses nothing.
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

// The NUL-separated names of a file's extended attributes; false when they cannot be listed.
bool ListAttributeNames(const std::string& path, int fd, std::string& names) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size =
        fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::llistxattr(path.c_str(), nullptr, 0);
    if (size < 0) {
      // A file system without extended attributes has none to copy.
      names.clear();
      return errno == ENOTSUP;
    }
    names.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = fd >= 0 ? ::flistxattr(fd, names.data(), names.size())
                                : ::llistxattr(path.c_str(), names.data(), names.size());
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
// original's are copied, and any the temporary file inherited from the folder are removed.
bool CopyExtendedAttributes(const std::string& original, int tempFd) {
  std::string wanted;
  std::string present;
  if (!ListAttributeNames(original, -1, wanted) || !ListAttributeNames({}, tempFd, present)) {
    return false;
  }
  bool copied = true;
  std::set<std::string> wantedNames;
  ForEachName(wanted, [&](const std::string& name) {
    wantedNames.insert(name);
    if (!copied) return;
    const ssize_t size = ::lgetxattr(original.c_str(), name.c_str(), nullptr, 0);
    if (size < 0) {
      copied = false;
      return;
    }
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::lgetxattr(original.c_str(), name.c_str(), value.data(), value.size());
    copied = got == size && ::fsetxattr(tempFd, name.c_str(), value.data(), value.size(), 0) == 0;
  });
  ForEachName(present, [&](const std::string& name) {
    if (copied && wantedNames.count(name) == 0) copied = ::fremovexattr(tempFd, name.c_str()) == 0;
  });
  return copied;
}

// Makes the temporary file what the original is: owner and group first (a change of owner clears
// set-id bits, which the mode then restores), extended attributes, then the exact mode. false
// when any of it cannot be done or did not take, so that the file is written in place instead.
bool TakeOverIdentity(int tempFd, const std::string& original, const struct stat& status,
                      mode_t finalMode) {
  struct stat temp {};
  if (::fstat(tempFd, &temp) != 0) return false;
  if ((temp.st_uid != status.st_uid || temp.st_gid != status.st_gid) &&
      ::fchown(tempFd, status.st_uid, status.st_gid) != 0) {
    return false;
  }
  if (!CopyExtendedAttributes(original, tempFd)) return false;
  if (::fchmod(tempFd, finalMode) != 0 || ::fstat(tempFd, &temp) != 0) return false;
  return (temp.st_mode & 07777) == finalMode && temp.st_uid == status.st_uid &&
         temp.st_gid == status.st_gid;
}

bool FolderWritable(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A rename keeps what the file is only for a file with one name, whose owner we are (or can set).
bool RenameMayKeepIdentity(const std::string& folder, const struct stat& status) {
  const uid_t self = ::geteuid();
  return status.st_nlink == 1 && (self == 0 || self == status.st_uid) && FolderWritable(folder);
}

enum class RenameOutcome { Done, Failed, InPlaceInstead };

RenameOutcome ReplaceByRename(const std::string& target, const std::string& folder,
                              std::string_view content, const struct stat* original,
                              std::optional<mode_t> finalMode, RewriteResult& result) {
  std::string tempPath;
  UniqueFd fd;
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Create)) {
    result = Failed(RewriteStep::Create, injected);
    return RenameOutcome::Failed;
  }
  fd = CreateExclusive(folder, HostBaseName(target), 0666, tempPath);
  if (!fd.valid()) {
    result = Failed(RewriteStep::Create, LastError());
    return RenameOutcome::Failed;
  }
  FileGuard guard(tempPath);
  if (const std::error_code error = WriteStep(fd.get(), content)) {
    result = Failed(RewriteStep::Write, error);
    return RenameOutcome::Failed;
  }
  // After the write: writing clears set-id bits that the identity must keep.
  if (original && !TakeOverIdentity(fd.get(), target, *original,
                                    finalMode.value_or(original->st_mode & 07777))) {
    return RenameOutcome::InPlaceInstead;
  }
  if (!original && finalMode && ::fchmod(fd.get(), *finalMode) != 0) {
    result = Failed(RewriteStep::Write, LastError());
    return RenameOutcome::Failed;
  }
  if (std::error_code error = FlushStep(fd.get()); error || (error = CloseStep(fd))) {
    result = Failed(RewriteStep::Flush, error);
    return RenameOutcome::Failed;
  }
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Rename)) {
    result = Failed(RewriteStep::Rename, injected);
    return RenameOutcome::Failed;
  }
  // A new file must not replace one that appeared meanwhile under its name.
  const unsigned flags = original ? 0 : RENAME_NOREPLACE;
  int renamed = ::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, target.c_str(), flags);
  if (renamed != 0 && flags != 0 && errno == EINVAL) {
    renamed = ::rename(tempPath.c_str(), target.c_str());  // a file system without the flag
  }
  if (renamed != 0) {
    result = Failed(RewriteStep::Rename, LastError());
    return RenameOutcome::Failed;
  }
  guard.Keep();
  FlushFolder(folder);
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

RewriteResult RewriteInPlace(const std::string& target, std::string_view content,
                             const struct stat& status, std::optional<mode_t> finalMode) {
  // Without the owner's write bit only root writes in place: anyone else would have to change
  // the file's mode for the time of the write, which a kill could leave changed.
  if (!OwnerMayWrite(status) && ::geteuid() != 0) {
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::permission_denied));
  }
  UniqueFd fd(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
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
  BackupCopy backup;
  RewriteStep backupStep = RewriteStep::None;
  if (const std::error_code error = backup.Make(target, opened, old, content, backupStep)) {
    return Failed(backupStep, error);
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

void IgnoreFileSizeSignal() {
  // Set on every write, not once: it costs one call, and a caller that reset it is covered too.
  ::signal(SIGXFSZ, SIG_IGN);
}

RewriteResult RewriteHostFile(const std::string& hostPath, std::string_view content,
                              const HostRewriteRules& rules) {
  IgnoreFileSizeSignal();
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Check)) {
    return Failed(RewriteStep::Check, injected);
  }
  if (hostPath.empty()) {
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::no_such_file_or_directory));
  }
  std::string target = hostPath;
  struct stat status {};
  bool exists = ::lstat(target.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) return Failed(RewriteStep::Check, LastError());
  if (exists && S_ISLNK(status.st_mode)) {
    // A link to a file has its target rewritten; the link stays a link.
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (!resolved) return Failed(RewriteStep::Check, LastError());
    target = resolved;
    std::free(resolved);
    if (::stat(target.c_str(), &status) != 0) return Failed(RewriteStep::Check, LastError());
  }
  const std::string folder = FolderOf(target);
  RewriteResult result;
  if (!exists) {
    if (rules.expected) {
      return Failed(RewriteStep::Check, std::make_error_code(std::errc::no_such_file_or_directory));
    }
    SweepStaleTemps(folder);
    ReplaceByRename(target, folder, content, nullptr, rules.finalMode, result);
    return result;
  }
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
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      return Failed(RewriteStep::Check, LastError());
    }
  } else if (!rules.rewriteReadOnly || (::geteuid() != 0 && ::geteuid() != status.st_uid)) {
    // Read-only: only its owner could lift the attribute, and only when asked to.
    return Failed(RewriteStep::Check, std::make_error_code(std::errc::permission_denied));
  }
  if (const std::error_code error = RecoverInterruptedWrite(status)) {
    return Failed(RewriteStep::Check, error);
  }
  SweepStaleTemps(folder);
  if (RenameMayKeepIdentity(folder, status) &&
      ReplaceByRename(target, folder, content, &status, rules.finalMode, result) !=
          RenameOutcome::InPlaceInstead) {
    return result;
  }
  return RewriteInPlace(target, content, status, rules.finalMode);
}

}  // namespace platform
