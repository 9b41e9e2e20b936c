// File reads and appends on host paths, below the drive mapping and the fault seam; the public
// file calls and the layer's own configuration files both go through these.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/read_room.h"

namespace platform {

// Regular files only, opened without blocking; false with errno set on failure (ENOMEM for a
// file too large to hold).
bool ReadHostFile(const std::string& hostPath, std::string& bytes);
// Reads the whole of an open plain file from where it stands into bytes, whose room is used again
// (its content is unspecified after a failure); fd stays open. Open it without blocking
// (O_NONBLOCK): whatever took a listed file's place, the open must not wait on it.
bool ReadOpenFile(int fd, std::string& bytes);
// The same into a room read into again and again; ReadHostFile likewise (room unspecified after
// a failure).
bool ReadOpenFile(int fd, ReadRoom& room);
bool ReadHostFile(const std::string& hostPath, ReadRoom& room);

// Opens for appending, refusing a file whose owner has no write bit: the read-only attribute
// holds even for a process that could write anyway.
bool AppendHostFile(const std::string& hostPath, std::string_view bytes);

// Writes all bytes, retrying short writes and interrupted calls.
bool WriteAllBytes(int fd, std::string_view bytes);

inline bool OwnerMayWrite(const struct stat& status) {
  return (status.st_mode & S_IWUSR) != 0;
}

// The last component of a host path, trailing "/" ignored.
std::string_view HostBaseName(std::string_view hostPath);

}  // namespace platform
