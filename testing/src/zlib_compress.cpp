// The zlib stream the packed-file tests read.
#include "workbench_testing/zlib_compress.h"

#include <zlib.h>

namespace trovex::testing {

std::string ZlibCompress(std::string_view text) {
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           text.size());
  out.resize(size);
  return out;
}

}  // namespace trovex::testing
