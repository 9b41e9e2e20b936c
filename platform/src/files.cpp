// Whole-file reads and writes, copies, deletion and folder creation on Windows or host paths.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fault_gate.h"
#include "host_files.h"
#include "host_path.h"
#include "platform/drives.h"
#include "unique_fd.h"

namespace platform {

bool ReadWholeFile(std::string_view path, std::string& bytes) {
  if (fault::FileOperationFails()) return false;
  return OnExistingEntry(path, [&](const std::string& host) { return ReadHostFile(host, bytes); });
}

bool WriteWholeFile(std::string_view path, std::string_view bytes) {
  if (fault::FileOperationFails()) return false;
  return WriteHostFile(ToHostPath(path), bytes, false);
}

bool ReplaceFileContents(std::string_view path, std::string_view bytes) {
  if (fault::FileOperationFails()) return false;
  return ReplaceHostFile(ToHostPath(path), bytes);
}

bool SaveWholeFile(std::string_view path, std::string_view bytes) {
  const int attributes = GetAttributes(path);
  if (attributes != -1 && (attributes & kAttrReadOnly) != 0) return false;
  return ReplaceFileContents(path, bytes);
}

bool AppendToFile(std::string_view path, std::string_view bytes) {
  if (fault::FileOperationFails()) return false;
  return WriteHostFile(ToHostPath(path), bytes, true);
}

bool TruncateFile(std::string_view path, std::int64_t length) {
  if (fault::FileOperationFails() || length < 0) return false;
  UniqueFd fd;
  OnExistingEntry(path, [&](const std::string& host) {
    fd = UniqueFd(::open(host.c_str(), O_WRONLY | O_CLOEXEC));
    return fd.valid();
  });
  struct stat status {};
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      !OwnerMayWrite(status)) {
    return false;
  }
  return ::ftruncate(fd.get(), static_cast<off_t>(length)) == 0 && fd.Close();
}

bool CopyFileOver(std::string_view source, std::string_view target) {
  if (fault::FileOperationFails()) return false;
  UniqueFd in;
  OnExistingEntry(source, [&](const std::string& host) {
    in = UniqueFd(::open(host.c_str(), O_RDONLY | O_CLOEXEC));
    return in.valid();
  });
  struct stat from {};
  if (!in.valid() || ::fstat(in.get(), &from) != 0 || !S_ISREG(from.st_mode)) return false;
  const std::string targetHost = ToHostPath(target);
  struct stat to {};
  if (::stat(targetHost.c_str(), &to) == 0) {
    // Copying a file onto itself would truncate it before reading it.
    if (to.st_dev == from.st_dev && to.st_ino == from.st_ino) return false;
    if (!S_ISREG(to.st_mode) || !OwnerMayWrite(to)) return false;
  }
  UniqueFd out(::open(targetHost.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!out.valid()) return false;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    if (!WriteAllBytes(out.get(), std::string_view(buffer, static_cast<std::size_t>(got)))) {
      return false;
    }
  }
  // The copy carries the source's attributes, read-only included.
  if (::fchmod(out.get(), from.st_mode & 0777) != 0) return false;
  return out.Close();
}

bool DeleteFile(std::string_view path) {
  if (fault::FileOperationFails()) return false;
  std::string host;
  struct stat status {};
  const bool found = OnExistingEntry(path, [&](const std::string& candidate) {
    host = candidate;
    return ::lstat(host.c_str(), &status) == 0;
  });
  if (!found || S_ISDIR(status.st_mode)) return false;
  // A read-only file is protected from deletion, as on Windows.
  if (S_ISREG(status.st_mode) && !OwnerMayWrite(status)) return false;
  return ::unlink(host.c_str()) == 0;
}

bool CreateFolder(std::string_view path) {
  if (fault::FileOperationFails()) return false;
  const std::string host = ToHostPath(path);
  if (host.empty()) return false;
  if (::mkdir(host.c_str(), 0777) == 0) return true;
  struct stat status {};
  return errno == EEXIST && ::stat(host.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace platform
