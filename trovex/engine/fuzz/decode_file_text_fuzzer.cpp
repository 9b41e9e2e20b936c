// Fuzz target: decoding a file's bytes, zlib streams included. A file that is no stream (also one
// that only begins like one) is its bytes; a stream that expands in full gives a text that
// compresses and decodes back to itself.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "trovex/file_text.h"

namespace {

bool IsZlibStart(const std::string& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x78 &&
         static_cast<unsigned char>(bytes[1]) == 0x9C;
}

std::string Compressed(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string packed(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(packed.data()), &size,
               reinterpret_cast<const Bytef*>(text.data()),
               static_cast<uLong>(text.size())) != Z_OK) {
    std::abort();
  }
  packed.resize(size);
  return packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const trovex::FileText file = trovex::DecodeFileText(bytes);
  if (file.text.size() > trovex::kMaxExpandedSize) std::abort();
  const bool asPlainText = file.text == bytes && !file.compressed && !file.partial;
  if (!IsZlibStart(bytes)) {
    if (!asPlainText) std::abort();
    return 0;
  }
  if (file.compressed != !file.text.empty() && !asPlainText) std::abort();
  if (file.compressed && !file.partial) {
    const trovex::FileText again = trovex::DecodeFileText(Compressed(file.text));
    if (again.text != file.text || !again.compressed || again.partial) std::abort();
  }
  return 0;
}
