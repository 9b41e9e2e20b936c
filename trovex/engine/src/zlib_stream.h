// Expanding a whole zlib stream into a buffer that grows from a first guess up to a limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trovex {

enum class Expansion {
  Complete,  // the stream ended properly and no byte followed it
  Partial,   // damaged, cut short, followed by more bytes, or larger than the limit
  NoStream,  // broken or cut short before it gave a single byte: the bytes are no zlib stream
};

// Expands the zlib stream in `compressed` into out, starting with a buffer of firstGuess bytes and
// doubling it as needed, never beyond limit. out holds whatever was produced in any case; a lack
// of memory gives Partial, never NoStream.
Expansion ExpandZlibStream(std::string_view compressed, std::size_t firstGuess, std::size_t limit,
                           std::string& out);

}  // namespace trovex
