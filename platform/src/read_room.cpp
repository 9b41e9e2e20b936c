#include "platform/read_room.h"

#include <algorithm>
#include <cstring>

namespace platform {

void ReadRoom::resize(std::size_t size) {
  if (size > capacity_) {
    // Half as much again, so a run of ever larger files reallocates a few times only.
    const std::size_t capacity = std::max(size, capacity_ + capacity_ / 2);
    auto room = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(room.get(), room_.get(), size_);
    room_ = std::move(room);
    capacity_ = capacity;
  }
  size_ = size;
}

}  // namespace platform
