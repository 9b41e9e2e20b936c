// Utf16Bytes.
#include "workbench_testing/utf16_bytes.h"

namespace workbench::testing {

// Writes each UTF-16 code unit as two raw bytes and adds no byte order mark: 0x20AC gives 20 AC
// when bigEndian, otherwise AC 20.
std::string Utf16Bytes(std::u16string_view units, bool bigEndian) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace workbench::testing
