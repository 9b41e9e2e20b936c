// Writing bytes to an open file at an offset, whole.
#pragma once

#include <sys/types.h>

#include <string_view>
#include <system_error>

namespace platform {

// Writes all of bytes at offset, going on after a short write or an interruption.
std::error_code WriteAllAt(int fd, std::string_view bytes, off_t offset);

}  // namespace platform
