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

// A handle names a slot of the table and the slot's generation at the time it was given out.
struct HandleParts {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool operator==(const HandleParts&) const = default;
};
// How many slots the table can hold at most (the 32 bits of a handle allow no more).
std::uint32_t SlotLimit();
// The handle of slot and generation; generation must lie in the slot's range (see the table).
Handle JoinHandle(HandleParts parts);
HandleParts SplitHandle(Handle handle);

// A zero-filled block and its fresh handle; 0 when memory or handles have run out.
Handle AllocateBlock(std::uint32_t size);
// false when handle names no live block.
bool ReleaseBlock(Handle handle);
// The live block named by handle, or an empty Block.
Block ResolveBlock(Handle handle);
std::int64_t LiveBlockCount();

}  // namespace vetch::detail
