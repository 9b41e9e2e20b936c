// Handles and zero-filled memory blocks: every record of the library lives in a block reached
// through a 32-bit handle, never through an address.
#pragma once

#include <cstdint>

namespace vetch {

// 0 means none. A handle of a released block, or any number the library never handed out, is
// rejected by every operation that is given it.
using Handle = std::uint32_t;

// A zero-filled block of size bytes; 0 when size is not positive or the block cannot be had.
Handle MemAlloc(std::int32_t size);
// Releases a block and returns 0 for the caller to store back. 0 is ignored; a handle that names
// no live block is reported as LibErrHandle and nothing is released.
Handle MemFree(Handle block);

}  // namespace vetch
