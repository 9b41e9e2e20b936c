// The comparison routines that order a container's texts.
#pragma once

#include <cstdint>

namespace quill {

// Compares text a (aLength bytes) with text b: negative when a sorts before b, 0 when equal,
// positive after. The address of an empty text may be null; only the sign counts.
using CompareRoutine = std::int32_t (*)(const char* a, std::int32_t aLength, const char* b,
                                        std::int32_t bLength);

// Byte order, bytes taken as 0-255; empty texts first; a text after its proper prefixes.
std::int32_t CompareCase(const char* a, std::int32_t aLength, const char* b, std::int32_t bLength);

// As CompareCase with the letters a-z folded to A-Z; no byte above 127 is folded.
std::int32_t CompareNoCase(const char* a, std::int32_t aLength, const char* b,
                           std::int32_t bLength);

}  // namespace quill
