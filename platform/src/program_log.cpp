// AppendToLog and the notes, relative to the log folder opened once per call.
#include "platform/program_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "home_folder.h"
#include "last_error.h"
#include "private_folder.h"
#include "unique_fd.h"
#include "write_all_at.h"

namespace platform {
namespace {

constexpr const char* kFolder = "log";

std::error_code OpenLogFolder(bool create, UniqueFd& folder) {
  FolderRefusal refusal;
  return OpenPrivateFolder(kFolder, create, folder, refusal);
}

// Writes bytes to name in folder, flushed, through an open that follows no link.
std::error_code WriteFlushed(int folder, const std::string& name, int flags,
                             std::string_view bytes) {
  UniqueFd file(::openat(folder, name.c_str(), flags | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!file.valid()) return LastError();
  // With O_APPEND every write goes to the end whatever its offset says.
  if (std::error_code error = WriteAllAt(file.get(), bytes, 0)) return error;
  if (::fdatasync(file.get()) != 0) return LastError();
  return file.Close() ? std::error_code() : LastError();
}

}  // namespace

std::error_code AppendToLog(std::string_view name, std::string_view text) {
  UniqueFd folder;
  if (std::error_code error = OpenLogFolder(true, folder)) return error;
  return WriteFlushed(folder.get(), std::string(name), O_CREAT | O_APPEND, text);
}

std::string LogPath(std::string_view name) {
  std::string path = DataHomeFolder();
  path += "/workbench/";
  path += kFolder;
  path += '/';
  path += name;
  return path;
}

std::error_code LeaveNote(std::string_view name, std::string_view text) {
  UniqueFd folder;
  if (std::error_code error = OpenLogFolder(true, folder)) return error;
  // Written beside and renamed over, so a kill leaves the old note or the new one, never half.
  const std::string final(name);
  const std::string written = final + ".new";
  if (std::error_code error = WriteFlushed(folder.get(), written, O_CREAT | O_TRUNC, text)) {
    ::unlinkat(folder.get(), written.c_str(), 0);
    return error;
  }
  if (::renameat(folder.get(), written.c_str(), folder.get(), final.c_str()) != 0) {
    const std::error_code error = LastError();
    ::unlinkat(folder.get(), written.c_str(), 0);
    return error;
  }
  return {};
}

std::error_code RemoveNote(std::string_view name) {
  UniqueFd folder;
  if (std::error_code error = OpenLogFolder(false, folder)) {
    return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
  }
  if (::unlinkat(folder.get(), std::string(name).c_str(), 0) != 0 && errno != ENOENT) {
    return LastError();
  }
  return {};
}

std::string TakeNote(std::string_view name) {
  UniqueFd folder;
  if (OpenLogFolder(false, folder)) return {};
  const std::string path(name);
  UniqueFd file(::openat(folder.get(), path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!file.valid()) return {};
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::unlinkat(folder.get(), path.c_str(), 0);
  return text;
}

}  // namespace platform
