// WriteAllAt.
#include "write_all_at.h"

#include <unistd.h>

#include "last_error.h"

namespace platform {

// Each pass drops what pwrite took: of 10 bytes with 4 written, 6 remain for offset + 4. Empty
// bytes succeed without a call.
std::error_code WriteAllAt(int fd, std::string_view bytes, off_t offset) {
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

}  // namespace platform
