// TagHash: the 32-bit value every tag macro carries, computed from the tag's name.
#pragma once

#include <cstdint>
#include <string_view>

namespace macrocheck {

// Stored tags rely on these exact values; the hash is weak (TagList and taglist collide), which
// is what the duplicates count reports.
std::int32_t TagHash(std::string_view name);

}  // namespace macrocheck
