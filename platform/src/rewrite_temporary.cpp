// Temporary files of the rewrite routine: a random token in the name and the same token in an
// extended attribute make the mark that the sweep looks for.
#include "rewrite_temporary.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

#include "unique_dir.h"

namespace platform {
namespace {

constexpr std::size_t kTokenLength = 32;  // hex digits of 128 bits

bool RandomToken(std::string& token) {
  unsigned char bits[kTokenLength / 2];
  std::size_t got = 0;
  while (got < sizeof bits) {
    const ssize_t n = ::getrandom(bits + got, sizeof bits - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  token.clear();
  for (const unsigned char bit : bits) {
    token += kHex[bit >> 4];
    token += kHex[bit & 15];
  }
  return true;
}

bool IsToken(std::string_view text) {
  if (text.size() != kTokenLength) return false;
  for (const char c : text) {
    if ((c < '0' || c > '9') && (c < 'a' || c > 'f')) return false;
  }
  return true;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The process that made a temporary file and its token, by the name alone; pid 0 when the name
// is not one.
pid_t ParseName(std::string_view name, std::string_view& token) {
  if (name.size() < 2 || name.front() != '.') return 0;
  const std::size_t mark = name.rfind(".wb");
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view rest = name.substr(mark + 3);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) ||
      !IsToken(rest.substr(dash + 1))) {
    return 0;
  }
  pid_t pid = 0;
  std::from_chars(rest.data(), rest.data() + dash, pid);
  token = rest.substr(dash + 1);
  return pid;
}

bool ProcessAlive(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool CarriesMark(int fd, std::string_view token) {
  char value[kTokenLength + 1] = {};
  const ssize_t size = ::fgetxattr(fd, kTemporaryMark, value, sizeof value);
  return size == static_cast<ssize_t>(kTokenLength) &&
         std::string_view(value, kTokenLength) == token;
}

// Whether another user could put a file of theirs into the folder.
bool OthersMayWrite(const struct statx& folder) {
  return folder.stx_uid != ::geteuid() || (folder.stx_mode & (S_IWGRP | S_IWOTH)) != 0;
}

std::string FolderName(int folderFd) {
  std::string link = "/proc/self/fd/";
  link += std::to_string(folderFd);
  char buffer[4096];
  const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string("?");
}

}  // namespace

UniqueFd CreateTemporary(int folderFd, std::string_view base, mode_t mode, std::string& name) {
  std::string token;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (!RandomToken(token)) return UniqueFd();
    // Part of the name only: the whole of a long one plus the suffix would exceed NAME_MAX.
    name =
        "." + std::string(base.substr(0, 100)) + ".wb" + std::to_string(::getpid()) + "-" + token;
    UniqueFd fd(::openat(folderFd, name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (fd.valid()) {
      // A file system without extended attributes keeps no mark: its leftovers are never swept.
      ::fsetxattr(fd.get(), kTemporaryMark, token.data(), token.size(), 0);
      return fd;
    }
    if (errno != EEXIST) return fd;
  }
  return UniqueFd();
}

void UnmarkTemporary(int fd) {
  ::fremovexattr(fd, kTemporaryMark);
}

void SweepStaleTemporaries(int folderFd) {
  struct statx folder {};
  if (::statx(folderFd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &folder) != 0 ||
      OthersMayWrite(folder)) {
    return;
  }
  {
    // The birth time tells a new folder from a removed one whose inode number it took.
    static std::mutex mutex;
    static std::set<std::tuple<unsigned, unsigned, std::uint64_t, std::int64_t, std::uint32_t>>
        swept;
    std::lock_guard lock(mutex);
    if (!swept
             .insert({folder.stx_dev_major, folder.stx_dev_minor, folder.stx_ino,
                      folder.stx_btime.tv_sec, folder.stx_btime.tv_nsec})
             .second) {
      return;
    }
  }
  UniqueFd own(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  UniqueDir dir(own.valid() ? ::fdopendir(own.get()) : nullptr);
  if (!dir) return;
  own.Release();  // the listing owns it now
  const int dirFd = ::dirfd(dir.get());
  while (const dirent* entry = ::readdir(dir.get())) {
    std::string_view token;
    const pid_t maker = ParseName(entry->d_name, token);
    if (maker <= 0 || maker == ::getpid() || ProcessAlive(maker)) continue;
    const UniqueFd fd(
        ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid() || !CarriesMark(fd.get(), token)) {
      continue;
    }
    if (::unlinkat(dirFd, entry->d_name, 0) == 0) {
      std::fprintf(stderr, "removed %s/%s, the temporary file of a rewrite that was killed\n",
                   FolderName(dirFd).c_str(), entry->d_name);
      std::fflush(stderr);
    }
  }
}

}  // namespace platform
