// SsVal: one byte text in its own block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vetch/memory.h"

namespace vetch {

// Record layout (32-bit fields): tag, text length, handle of the text block.
inline constexpr std::uint32_t kSsValTag = 0xE570DC61;

Handle SsValNew();
// Clears and releases the value; returns 0.
Handle SsValFree(Handle value);
void SsValClear(Handle value);
std::string SsValGet(Handle value);
void SsValSet(Handle value, std::string_view text);
Handle SsValNewSet(std::string_view text);

}  // namespace vetch
