// libFuzzer target: read, write, read and write again; the second save must equal the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "trovex/richtext/rtf_reader.h"
#include "trovex/richtext/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using trovex::richtext::Document;
  const std::string_view rtf(reinterpret_cast<const char*>(data), size);
  Document first;
  std::string error;
  if (!trovex::richtext::ReadRtf(rtf, first, error)) return 0;
  const std::string written = trovex::richtext::WriteRtf(first);
  Document second;
  if (!trovex::richtext::ReadRtf(written, second, error)) std::abort();
  if (second.Text() != first.Text()) std::abort();
  if (trovex::richtext::WriteRtf(second) != written) std::abort();
  return 0;
}
