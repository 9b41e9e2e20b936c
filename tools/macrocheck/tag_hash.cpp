// The tag hash: add each byte, then 32 rounds of rotate-left-by-one and multiply by the byte.
#include "tag_hash.h"

#include <bit>

namespace macrocheck {

std::int32_t TagHash(std::string_view name) {
  std::uint32_t h = 0;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) break;
    h += c;
    for (int round = 0; round < 32; ++round) h = std::rotl(h, 1) * c;
  }
  return static_cast<std::int32_t>(h);
}

}  // namespace macrocheck
