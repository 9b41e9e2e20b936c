// The table that turns 32-bit handles into live memory blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vetch/memory.h"

namespace vetch::detail {

struct Block {
  std::byte* data = nullptr;
  std::uint32_t size = 0;
  explicit operator bool() const { return data != nullptr; }
};

// A zero-filled block and its fresh handle; 0 when memory or handles have run out.
Handle AllocateBlock(std::uint32_t size);
// false when handle names no live block.
bool ReleaseBlock(Handle handle);
// The live block named by handle, or an empty Block.
Block ResolveBlock(Handle handle);
std::int64_t LiveBlockCount();

}  // namespace vetch::detail
