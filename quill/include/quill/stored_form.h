// The stored form shared by the containers: an empty container is the empty byte string;
// otherwise a little-endian signed 32-bit count, then per element its 32-bit length and bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quill {

// Builds a stored form in one allocation: the caller announces the element count and the sum of
// the element lengths, then adds the elements in order. A count of 0 gives the empty string.
class StoredFormWriter {
 public:
  StoredFormWriter(std::int32_t count, std::size_t totalLength);
  void Add(std::string_view text);
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads a stored form without ever reading past its end.
class StoredFormReader {
 public:
  explicit StoredFormReader(std::string_view bytes) : rest_(bytes) {}

  // The element count; false when fewer than four bytes remain.
  bool ReadCount(std::int32_t& count);
  // The next element's bytes (a view into the data); false when the length is missing, negative
  // or announces more bytes than remain.
  bool ReadText(std::string_view& text);

 private:
  bool ReadInt32(std::int32_t& value);
  std::string_view rest_;
};

}  // namespace quill
