// LnLst: a doubly linked chain of raw 32-bit values with a count.
#pragma once

#include <cstdint>

#include "vetch/memory.h"

namespace vetch {

// Record layouts (32-bit fields): chain = tag, count, first, last; node = tag, next, previous,
// value.
inline constexpr std::uint32_t kLnLstTag = 0x27CE96C8;
inline constexpr std::uint32_t kLnLstNodeTag = 0x5BD691FF;

Handle LnLstNew();
// Clears and releases the chain (never the values it holds); returns 0.
Handle LnLstFree(Handle chain);
void LnLstClear(Handle chain);
// A fresh unlinked node counted in the chain; the insertions below link it.
Handle LnLstNewNode(Handle chain);
void LnLstAddLast(Handle chain, std::uint32_t value);
void LnLstAddFirst(Handle chain, std::uint32_t value);
void LnLstInsertBefore(Handle chain, Handle node, std::uint32_t value);
void LnLstInsertAfter(Handle chain, Handle node, std::uint32_t value);
void LnLstRemove(Handle chain, Handle node);

}  // namespace vetch
