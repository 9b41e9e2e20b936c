// A 64-bit hash of a file's bytes, to tell later whether a file still holds them.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Tells given bytes from any others by chance; no defence against someone who crafts bytes (the
// folders that keep hashes are private for that).
std::uint64_t ContentHash(std::string_view bytes);

}  // namespace platform
