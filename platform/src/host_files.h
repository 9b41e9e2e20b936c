// File operations on host paths, below the drive mapping and the fault seam; the public file
// calls and the layer's own configuration files both go through these.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace platform {

bool ReadHostFile(const std::string& hostPath, std::string& bytes);
// Reads the whole of an open plain file from where it stands; fileFd stays open.
bool ReadOpenFile(int fileFd, std::string& bytes);

// Opens for writing and truncates (or appends), refusing a file whose owner has no write bit:
// the read-only attribute holds even for a process that could write anyway.
bool WriteHostFile(const std::string& hostPath, std::string_view bytes, bool append);

// Temp file in the same folder, written, flushed, given the original's owner and mode, renamed
// over it. On any failure the original is untouched and the temp file is gone. A link to a file
// has its target replaced.
bool ReplaceHostFile(const std::string& hostPath, std::string_view bytes);

// Writes all bytes, retrying short writes and interrupted calls.
bool WriteAllBytes(int fd, std::string_view bytes);

inline bool OwnerMayWrite(const struct stat& status) {
  return (status.st_mode & S_IWUSR) != 0;
}

// The last component of a host path, trailing "/" ignored.
std::string_view HostBaseName(std::string_view hostPath);

}  // namespace platform
