// What the last failed host call said, as an error value.
#pragma once

#include <cerrno>
#include <system_error>

namespace platform {

// errno as an error code; EIO for a call that failed without setting it, so that a failure never
// reads as success.
inline std::error_code LastError() {
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace platform
