// The stored form's writer and reader.
#include "quill/stored_form.h"

#include <cstring>

namespace quill {
namespace {

// Turns a list of texts into one byte string and back: a 32-bit count, then for each text its
// 32-bit length and its bytes, with no terminator. Numbers go least significant byte first
// whatever the host, so 258 becomes 02 01 00 00. The reader eats its view from the front, so the
// count must be read before the texts.
void AppendInt32(std::string& bytes, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const char le[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                      static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
  bytes.append(le, 4);
}

}  // namespace

StoredFormWriter::StoredFormWriter(std::int32_t count, std::size_t totalLength) {
  // An empty list is stored as no bytes at all, not as a count of 0.
  if (count <= 0) return;
  bytes_.reserve(4 + 4 * static_cast<std::size_t>(count) + totalLength);
  AppendInt32(bytes_, count);
}

void StoredFormWriter::Add(std::string_view text) {
  AppendInt32(bytes_, static_cast<std::int32_t>(text.size()));
  bytes_.append(text);
}

bool StoredFormReader::ReadInt32(std::int32_t& value) {
  if (rest_.size() < 4) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(rest_.data());
  value = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
      static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  rest_.remove_prefix(4);
  return true;
}

bool StoredFormReader::ReadCount(std::int32_t& count) {
  return ReadInt32(count);
}

bool StoredFormReader::ReadText(std::string_view& text) {
  std::int32_t length = 0;
  if (!ReadInt32(length)) return false;
  if (length < 0 || static_cast<std::size_t>(length) > rest_.size()) return false;
  // The text is a view into the bytes being read and lasts only as long as they do.
  text = rest_.substr(0, static_cast<std::size_t>(length));
  rest_.remove_prefix(static_cast<std::size_t>(length));
  return true;
}

}  // namespace quill
