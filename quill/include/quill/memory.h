// The heap of the library: zero-filled blocks that can be resized in place or moved.
#pragma once

#include <cstddef>

namespace quill {

// A zero-filled block of size bytes, aligned for any type; null for size 0 or when memory is
// exhausted.
void* MemAlloc(std::size_t size);

// Resizes a block from MemAlloc keeping its content and zero-filling any growth; the block may
// move. A null block is allocated as by MemAlloc; size 0 releases the block. Null on failure, and
// the old block is then left as it was.
void* MemReAlloc(void* block, std::size_t size);

// Releases a block (null is ignored) and returns null for the caller to store.
void* MemFree(void* block);

}  // namespace quill
