// CompareCase and CompareNoCase.
#include "quill/comparison.h"

#include <algorithm>

namespace quill {
namespace {

// Orders two byte strings, each given by pointer and length, through one shared loop that returns
// the first difference between folded bytes, or the difference in length when one is a prefix of
// the other. The two public routines differ only in the fold, identity or the upper-casing of a to
// z.
unsigned UpperAscii(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 32u : c;
}

template <class Fold>
std::int32_t Compare(const char* a, std::int32_t aLength, const char* b, std::int32_t bLength,
                     Fold fold) {
  // Settled by the lengths alone, so a null pointer with length 0 is not read.
  if (aLength <= 0 || bLength <= 0) {
    if (aLength > 0) return 1;
    return bLength > 0 ? -1 : 0;
  }
  const std::int32_t common = std::min(aLength, bLength);
  for (std::int32_t k = 0; k < common; ++k) {
    // Bytes count as unsigned: under CompareCase 0xE9 follows 'z', as 233 - 122 = 111.
    const int d = static_cast<int>(fold(static_cast<unsigned char>(a[k]))) -
                  static_cast<int>(fold(static_cast<unsigned char>(b[k])));
    if (d != 0) return d;
  }
  // Lengths are non-negative 32-bit values here, so the difference cannot overflow.
  return aLength - bLength;
}

}  // namespace

std::int32_t CompareCase(const char* a, std::int32_t aLength, const char* b, std::int32_t bLength) {
  return Compare(a, aLength, b, bLength, [](unsigned char c) { return unsigned{c}; });
}

std::int32_t CompareNoCase(const char* a, std::int32_t aLength, const char* b,
                           std::int32_t bLength) {
  return Compare(a, aLength, b, bLength, UpperAscii);
}

}  // namespace quill
