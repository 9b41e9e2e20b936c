// Remembers the tags met in a run and spots differently named tags that share a hash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace macrocheck {

class TagCollisions {
 public:
  // Records the tag; true when a tag of another name met earlier has the same hash, so that the
  // two could not be told apart by their values.
  bool Record(std::string_view name, std::int32_t hash);

 private:
  std::unordered_map<std::int32_t, std::vector<std::string>> namesByHash_;
};

}  // namespace macrocheck
