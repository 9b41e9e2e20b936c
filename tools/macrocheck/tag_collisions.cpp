// Collision bookkeeping for the duplicates count.
#include "tag_collisions.h"

#include <algorithm>

namespace macrocheck {

// Keeps each distinct name once under its hash and reports whether a different name is already
// there; repeating a name alone is no collision.
bool TagCollisions::Record(std::string_view name, std::int32_t hash) {
  std::vector<std::string>& names = namesByHash_[hash];
  const bool collides =
      std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n != name; });
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  return collides;
}

}  // namespace macrocheck
