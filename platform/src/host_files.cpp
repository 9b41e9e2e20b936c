// Reading, writing and safely replacing files by host path.
#include "host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "fault_gate.h"
#include "unique_fd.h"

namespace platform {
namespace {

std::string FolderOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return hostPath.substr(0, slash);
}

// Removes the temp file unless the rename made it the real one.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  ~TempFileGuard() {
    if (!kept_) ::unlink(path_.c_str());
  }
  void Keep() { kept_ = true; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool kept_ = false;
};

UniqueFd CreateTempBeside(const std::string& folder, std::string_view base, std::string& tempPath) {
  static std::atomic<unsigned> sequence{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Part of the name only: the whole of a long one plus the suffix would exceed NAME_MAX.
    tempPath = folder + "/." + std::string(base.substr(0, 100)) + ".wb" +
               std::to_string(::getpid()) + "-" + std::to_string(sequence++);
    UniqueFd fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.valid() || errno != EEXIST) return fd;
  }
  return UniqueFd();
}

}  // namespace

std::string_view HostBaseName(std::string_view hostPath) {
  while (hostPath.size() > 1 && hostPath.back() == '/') hostPath.remove_suffix(1);
  const std::size_t slash = hostPath.rfind('/');
  return slash == std::string_view::npos ? hostPath : hostPath.substr(slash + 1);
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ReadHostFile(const std::string& hostPath, std::string& bytes) {
  UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return false;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  // Straight into the result, one byte more than the length: a file that has given at least the
  // length it reported and then less than was asked is at its end, so one read usually does. A
  // file that grew meanwhile is read on to its end, one that shrank up to its new end; files that
  // report no length (generated ones) are read until the host says the end.
  const auto expected = static_cast<std::size_t>(status.st_size);
  std::string data(expected + 1, '\0');
  std::size_t length = 0;
  for (;;) {
    if (length == data.size()) data.resize(2 * data.size());
    const std::size_t asked = data.size() - length;
    const ssize_t got = ::read(fd.get(), data.data() + length, asked);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (expected > 0 && length >= expected && static_cast<std::size_t>(got) < asked) break;
  }
  data.resize(length);
  bytes = std::move(data);
  return true;
}

bool WriteHostFile(const std::string& hostPath, std::string_view bytes, bool append) {
  const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : 0);
  UniqueFd fd(::open(hostPath.c_str(), mode, 0666));
  if (!fd.valid()) return false;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !OwnerMayWrite(status)) {
    return false;
  }
  if (!append && ::ftruncate(fd.get(), 0) != 0) return false;
  if (!WriteAllBytes(fd.get(), bytes)) return false;
  return fd.Close();
}

bool ReplaceHostFile(const std::string& hostPath, std::string_view bytes) {
  std::string target = hostPath;
  struct stat status {};
  bool exists = ::lstat(target.c_str(), &status) == 0;
  if (exists && S_ISLNK(status.st_mode)) {
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (!resolved) return false;
    target = resolved;
    std::free(resolved);
    exists = ::stat(target.c_str(), &status) == 0;
  }
  if (exists && !S_ISREG(status.st_mode)) return false;

  std::string tempPath;
  UniqueFd fd = CreateTempBeside(FolderOf(target), HostBaseName(target), tempPath);
  if (!fd.valid()) return false;
  TempFileGuard guard(tempPath);
  if (!WriteAllBytes(fd.get(), bytes)) return false;
  if (exists) {
    // Ownership first: changing the owner may clear set-id bits that the mode then restores.
    [[maybe_unused]] const int ownerKept = ::fchown(fd.get(), status.st_uid, status.st_gid);
    if (::fchmod(fd.get(), status.st_mode & 07777) != 0) return false;
  }
  if (fault::RewriteStepFails(fault::RewriteStep::Flush) || ::fsync(fd.get()) != 0 || !fd.Close()) {
    return false;
  }
  if (fault::RewriteStepFails(fault::RewriteStep::Rename) ||
      ::rename(guard.path().c_str(), target.c_str()) != 0) {
    return false;
  }
  guard.Keep();
  // The rename itself is durable only once the folder is flushed; a failure here loses nothing.
  UniqueFd folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) ::fsync(folder.get());
  return true;
}

}  // namespace platform
