// ReadRoom: the room a reader of many files reads each of them into, in turn.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {

// Unlike a std::string it is never cleared: each read overwrites all of the room that its file
// shows, so growing costs no zero-filling, and it keeps the size of the largest file read, so a
// reader of many files allocates a few times only.
class ReadRoom {
 public:
  char* data() { return room_.get(); }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {room_.get(), size_}; }

  // The first min(size(), size) bytes stay; the bytes past them are whatever the room held.
  // Throws std::bad_alloc when the room cannot grow that far.
  void resize(std::size_t size);
  // Empties the room without giving it back, so that growing next copies nothing.
  void clear() { size_ = 0; }

 private:
  std::unique_ptr<char[]> room_;
  std::size_t capacity_ = 0;
  std::size_t size_ = 0;
};

}  // namespace platform
