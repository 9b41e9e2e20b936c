// The running executable's path and folder in Windows form.
#include <unistd.h>

#include <climits>

#include "platform/drives.h"
#include "platform/process.h"

namespace platform {

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof buffer) return {};  // cut off
  return ToWindowsPath(std::string_view(buffer, static_cast<std::size_t>(length)));
}

std::string ExecutableFolder() {
  const std::string path = ExecutablePath();
  return path.substr(0, path.rfind('\\') + 1);
}

}  // namespace platform
