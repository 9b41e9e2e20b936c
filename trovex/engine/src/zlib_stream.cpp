// Whole-stream zlib expansion with a growing output buffer.
#include "zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace trovex {
namespace {

// Owns a z_stream set up for expansion.
class Inflater {
 public:
  Inflater() { ok_ = inflateInit(&stream_) == Z_OK; }
  ~Inflater() {
    if (ok_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  bool ok() const { return ok_; }
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

}  // namespace

Expansion ExpandZlibStream(std::string_view compressed, std::size_t firstGuess, std::size_t limit,
                           std::string& out) {
  out.clear();
  Inflater inflater;
  if (!inflater.ok()) return Expansion::Partial;
  z_stream& stream = inflater.stream();
  // zlib takes the input as non-const but never writes it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());

  // Room that cannot be had counts as the limit: what was expanded so far is a part.
  try {
    out.resize(std::clamp<std::size_t>(firstGuess, 1, std::max<std::size_t>(limit, 1)));
  } catch (const std::bad_alloc&) {
    return Expansion::Partial;
  }
  std::size_t produced = 0;
  int result = Z_OK;
  while (true) {
    if (produced == out.size()) {
      if (out.size() >= limit) break;
      try {
        out.resize(std::min(limit, 2 * out.size()));
      } catch (const std::bad_alloc&) {
        break;
      }
    }
    const std::size_t room = std::min<std::size_t>(out.size() - produced, 1u << 30);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    stream.avail_out = static_cast<uInt>(room);
    result = inflate(&stream, Z_NO_FLUSH);
    produced += room - stream.avail_out;
    if (result != Z_OK) break;
  }
  out.resize(produced);
  if (result == Z_STREAM_END && stream.avail_in == 0) return Expansion::Complete;
  return produced == 0 && result != Z_MEM_ERROR ? Expansion::NoStream : Expansion::Partial;
}

}  // namespace trovex
