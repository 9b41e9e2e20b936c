// The Windows-style lookup of a host path whose exact spelling does not exist.
#pragma once

#include <string>

namespace platform {

// Walks hostPath from its first fixedLength bytes (a folder taken as it stands) one component at
// a time; a component that does not exist as written is replaced by the first entry of its folder
// that equals it without regard to case. From the first component with no match on, the rest is
// kept as written.
std::string ResolveCaseInsensitively(const std::string& hostPath, std::size_t fixedLength);

}  // namespace platform
