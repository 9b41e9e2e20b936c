// Whole-file reads and writes, copies, deletion and folder creation on Windows or host paths.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "fault_gate.h"
#include "host_files.h"
#include "host_path.h"
#include "last_error.h"
#include "platform/drives.h"
#include "safe_rewrite.h"
#include "unique_fd.h"

namespace platform {

// Reads, rewrites, copies and deletes files given by Windows or host paths. Operations that reach
// the disk first ask the fault gate, once per call even where several lookups follow. Existing
// files are found through OnExistingEntry, while targets that may not exist yet are mapped by
// ToHostPath. WriteWholeFile and ReplaceFileContents go through RewriteFile, which also does their
// gate check, so a check of their own would count twice.
bool ReadWholeFile(std::string_view path, std::string& bytes) {
  if (fault::FileOperationFails()) return false;
  return OnExistingEntry(path, [&](const std::string& host) { return ReadHostFile(host, bytes); });
}

bool ReadWholeFile(std::string_view path, std::string& bytes, std::error_code& error) {
  // Cleared first, so that a failure which sets no errno does not report the code of some earlier
  // call.
  errno = 0;
  if (ReadWholeFile(path, bytes)) return true;
  error = LastError();
  return false;
}

bool ReadWholeFile(std::string_view path, ReadRoom& room, std::error_code& error) {
  errno = 0;
  const bool read =
      !fault::FileOperationFails() &&
      OnExistingEntry(path, [&](const std::string& host) { return ReadHostFile(host, room); });
  if (!read) error = LastError();
  return read;
}

bool NamesAnotherFile(const std::error_code& error) {
  // Category and value must both match; the same number in the system category compares unequal.
  return error == std::error_code(ESTALE, std::generic_category());
}

bool IdentifyFile(std::string_view path, FileIdentity& identity, Spelling spelling) {
  if (fault::FileOperationFails()) return false;
  struct stat status {};
  const auto lookUp = [&](const std::string& host) { return ::stat(host.c_str(), &status) == 0; };
  // Exact tries only the literal spelling, so a name that differs in case is not taken for the
  // file.
  const bool found =
      spelling == Spelling::Exact ? lookUp(MapLiterally(path).host) : OnExistingEntry(path, lookUp);
  if (!found) return false;
  // Device and inode together name the file itself, so two hard links give the same identity.
  identity = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
  return true;
}

bool LiesInsideFolder(std::string_view path, std::string_view folder) {
  if (fault::FileOperationFails()) return false;
  const auto resolve = [](std::string_view windowsPath, std::string& resolved) {
    return OnExistingEntry(windowsPath, [&](const std::string& host) {
      // Resolves links and ".." on both sides, so the comparison is between real locations; both
      // paths must exist. realpath allocates the result, which is freed below.
      char* real = ::realpath(host.c_str(), nullptr);
      if (!real) return false;
      resolved = real;
      std::free(real);
      return true;
    });
  };
  std::string realPath;
  std::string realFolder;
  if (!resolve(path, realPath) || !resolve(folder, realFolder)) return false;
  // The closing slash keeps /srv/wbx out of /srv/wb. It also means that a folder does not lie
  // inside itself.
  if (realFolder.back() != '/') realFolder += '/';
  return realPath.starts_with(realFolder);
}

RewriteResult RewriteFile(std::string_view path, std::string_view content,
                          const RewriteOptions& options) {
  if (fault::FileOperationFails()) {
    return {std::make_error_code(std::errc::io_error), RewriteStep::Check};
  }
  const std::string host =
      options.spelling == Spelling::Exact ? MapLiterally(path).host : ToHostPath(path);
  return RewriteHostFile(host, content, {options.rewriteReadOnly, options.expected, {}, {}});
}

bool WriteWholeFile(std::string_view path, std::string_view bytes) {
  return static_cast<bool>(RewriteFile(path, bytes));
}

bool ReplaceFileContents(std::string_view path, std::string_view bytes) {
  RewriteOptions options;
  options.rewriteReadOnly = true;
  return static_cast<bool>(RewriteFile(path, bytes, options));
}

bool AppendToFile(std::string_view path, std::string_view bytes) {
  if (fault::FileOperationFails()) return false;
  return AppendHostFile(ToHostPath(path), bytes);
}

bool TruncateFile(std::string_view path, std::int64_t length) {
  if (fault::FileOperationFails() || length < 0) return false;
  UniqueFd fd;
  OnExistingEntry(path, [&](const std::string& host) {
    fd = UniqueFd(::open(host.c_str(), O_WRONLY | O_CLOEXEC));
    return fd.valid();
  });
  struct stat status {};
  // The checks use the open descriptor, so they hold for the very file that is cut even if the
  // path is replaced meanwhile. The mode is tested as well because a privileged user can open a
  // read-only file for writing.
  if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      !OwnerMayWrite(status)) {
    return false;
  }
  // A length beyond the end extends the file with zero bytes. A failed close counts as a failure
  // too.
  return ::ftruncate(fd.get(), static_cast<off_t>(length)) == 0 && fd.Close();
}

bool CopyFileOver(std::string_view source, std::string_view target) {
  if (fault::FileOperationFails()) return false;
  std::string bytes;
  struct stat from {};
  const bool read = OnExistingEntry(source, [&](const std::string& host) {
    // The same candidate is read and then examined, since its identity and mode are needed below.
    return ReadHostFile(host, bytes) && ::stat(host.c_str(), &from) == 0;
  });
  if (!read) return false;
  const std::string targetHost = ToHostPath(target);
  struct stat to {};
  // Copying a file onto itself would only rewrite it; it is refused, as Windows refuses it.
  if (::stat(targetHost.c_str(), &to) == 0 && to.st_dev == from.st_dev &&
      to.st_ino == from.st_ino) {
    return false;
  }
  HostRewriteRules rules;
  // The mask drops the set-ID and sticky bits: 04755 becomes 0755.
  rules.finalMode = from.st_mode & 0777;  // the copy carries the source's attributes
  return static_cast<bool>(RewriteHostFile(targetHost, bytes, rules));
}

bool DeleteFile(std::string_view path) {
  if (fault::FileOperationFails()) return false;
  std::string host;
  struct stat status {};
  const bool found = OnExistingEntry(path, [&](const std::string& candidate) {
    host = candidate;
    // lstat examines the link itself, so a link to a folder passes the folder test below and only
    // the link is removed.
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
  // A folder that is already there counts as success, but a file of that name does not. errno is
  // tested first because stat may overwrite it.
  return errno == EEXIST && ::stat(host.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace platform
