// Reading and appending to files by host path.
#include "host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

#include "safe_rewrite.h"
#include "unique_fd.h"

namespace platform {
namespace {

// Straight into the room, one byte more than the length: a file that has given at least the
// length it reported and then less than was asked is at its end, so one read usually does. A
// file that grew meanwhile is read on to its end, one that shrank up to its new end; files that
// report no length (generated ones) are read until the host says the end. Room is a std::string
// or a ReadRoom.
template <class Room>
bool ReadFromLength(int fd, std::size_t expected, Room& data) {
  // Nothing the room held is kept, so growing it copies nothing.
  data.clear();
  data.resize(expected + 1);
  std::size_t length = 0;
  for (;;) {
    if (length == data.size()) data.resize(2 * data.size());
    const std::size_t asked = data.size() - length;
    const ssize_t got = ::read(fd, data.data() + length, asked);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (expected > 0 && length >= expected && static_cast<std::size_t>(got) < asked) break;
  }
  data.resize(length);
  return true;
}

template <class Room>
bool ReadOpenFileInto(int fd, Room& bytes) {
  // Only a regular file is read, as the open file itself shows.
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  // A file larger than memory allows (a sparse one, say) is refused, not fatal.
  try {
    return ReadFromLength(fd, static_cast<std::size_t>(status.st_size), bytes);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  } catch (const std::length_error&) {
    errno = EFBIG;
    return false;
  }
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
  // Without blocking: a pipe that took a listed file's place must not hang the caller.
  const UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  std::string data;
  if (!fd.valid() || !ReadOpenFile(fd.get(), data)) return false;
  bytes = std::move(data);
  return true;
}

bool ReadOpenFile(int fd, std::string& bytes) {
  return ReadOpenFileInto(fd, bytes);
}

bool ReadOpenFile(int fd, ReadRoom& room) {
  return ReadOpenFileInto(fd, room);
}

bool ReadHostFile(const std::string& hostPath, ReadRoom& room) {
  const UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  return fd.valid() && ReadOpenFile(fd.get(), room);
}

bool AppendHostFile(const std::string& hostPath, std::string_view bytes) {
  IgnoreFileSizeSignal();
  UniqueFd fd(
      ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!fd.valid()) return false;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || !OwnerMayWrite(status)) {
    return false;
  }
  if (!WriteAllBytes(fd.get(), bytes)) return false;
  return fd.Close();
}

}  // namespace platform
