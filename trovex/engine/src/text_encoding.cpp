#include "trovex/text_encoding.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "cpu_features.h"

namespace trovex {
namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// The length of the sequence a lead byte starts (0 for a byte no sequence starts with).
int SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The allowed range of the byte after the lead: it rules out overlong forms, surrogates and
// characters past U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return second >= 0x80 && second <= 0xBF;
  }
}

// Skips ASCII eight bytes at a time: most text is mostly ASCII.
std::size_t SkipAscii(const unsigned char* data, std::size_t at, std::size_t size) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (at + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, data + at, sizeof word);
    if (word & kHighBits) break;
    at += 8;
  }
  while (at < size && data[at] < 0x80) ++at;
  return at;
}

// Checks the sequence that starts at data[at] (a byte of 0x80 or more); its length, 0 when it is
// no valid UTF-8.
std::size_t ValidSequence(const unsigned char* data, std::size_t at, std::size_t size) {
  const unsigned char lead = data[at];
  const int length = SequenceLength(lead);
  if (length == 0 || size - at < static_cast<std::size_t>(length)) return 0;
  if (!SecondByteFits(lead, data[at + 1])) return 0;
  for (int i = 2; i < length; ++i) {
    if ((data[at + i] & 0xC0) != 0x80) return 0;
  }
  return static_cast<std::size_t>(length);
}

#if defined(__SSE2__)
// Passes over sixteen bytes at a time while they hold only ASCII and two-byte sequences (Latin,
// Greek, Cyrillic, Hebrew, Arabic text), and returns where that ends: a character start. Sets
// multiByte when it passed a two-byte sequence.
std::size_t SkipAsciiAndPairs(const unsigned char* data, std::size_t at, std::size_t size,
                              bool& multiByte) {
  // As signed bytes: continuation bytes 0x80..0xBF are -128..-65, leads 0xC2..0xDF -62..-33.
  const __m128i belowLead = _mm_set1_epi8(-63);
  const __m128i aboveLead = _mm_set1_epi8(-32);
  const __m128i aboveContinuation = _mm_set1_epi8(-64);
  unsigned carry = 0;  // the block before ended in a lead byte
  unsigned leads = 0;
  bool ascii = true;  // the block before was plain ASCII
  for (;; at += 16) {
    // Runs of plain ASCII, as in source files, go sixty-four bytes at a time.
    while (ascii && at + 64 <= size) {
      const auto* four = reinterpret_cast<const __m128i*>(data + at);
      const __m128i any =
          _mm_or_si128(_mm_or_si128(_mm_loadu_si128(four), _mm_loadu_si128(four + 1)),
                       _mm_or_si128(_mm_loadu_si128(four + 2), _mm_loadu_si128(four + 3)));
      if (_mm_movemask_epi8(any) != 0) break;
      at += 64;
    }
    if (at + 16 > size) break;
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
    const auto continuation =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(aboveContinuation, block)));
    const auto lead = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpgt_epi8(block, belowLead), _mm_cmpgt_epi8(aboveLead, block))));
    // Every byte of the block is ASCII, a lead or a continuation, and the continuations are
    // exactly the bytes after the leads.
    if ((high & ~(continuation | lead)) != 0 || continuation != (((lead << 1) | carry) & 0xFFFF))
      break;
    leads |= lead;
    carry = lead >> 15;
    ascii = high == 0;
  }
  if (leads != 0) multiByte = true;
  return at - carry;
}

// The same thirty-two bytes at a time.
__attribute__((target("avx2"))) std::size_t SkipAsciiAndPairsAvx2(const unsigned char* data,
                                                                  std::size_t at, std::size_t size,
                                                                  bool& multiByte) {
  const __m256i belowLead = _mm256_set1_epi8(-63);
  const __m256i aboveLead = _mm256_set1_epi8(-32);
  const __m256i aboveContinuation = _mm256_set1_epi8(-64);
  unsigned carry = 0;
  unsigned leads = 0;
  bool ascii = true;
  for (;; at += 32) {
    while (ascii && at + 64 <= size) {
      const auto* two = reinterpret_cast<const __m256i*>(data + at);
      const __m256i any = _mm256_or_si256(_mm256_loadu_si256(two), _mm256_loadu_si256(two + 1));
      if (_mm256_movemask_epi8(any) != 0) break;
      at += 64;
    }
    if (at + 32 > size) break;
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
    const auto high = static_cast<unsigned>(_mm256_movemask_epi8(block));
    const auto continuation =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(aboveContinuation, block)));
    const auto lead = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(
        _mm256_cmpgt_epi8(block, belowLead), _mm256_cmpgt_epi8(aboveLead, block))));
    if ((high & ~(continuation | lead)) != 0 || continuation != ((lead << 1) | carry)) break;
    leads |= lead;
    carry = lead >> 31;
    ascii = high == 0;
  }
  if (leads != 0) multiByte = true;
  return at - carry;
}
#endif

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return TextEncoding::Utf8Bom;
  if (StartsWith(bytes, "\xFF\xFE")) return TextEncoding::Utf16Le;
  if (StartsWith(bytes, "\xFE\xFF")) return TextEncoding::Utf16Be;

  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  bool multiByte = false;
  std::size_t at = 0;
  while (at < size) {
#if defined(__SSE2__)
    if (HasAvx2()) at = SkipAsciiAndPairsAvx2(data, at, size, multiByte);
    at = SkipAsciiAndPairs(data, at, size, multiByte);
#endif
    // One sequence at a time to the end of the block the fast pass stopped at.
    const std::size_t blockEnd = size - at < 16 ? size : at + 16;
    while ((at = SkipAscii(data, at, blockEnd)) < blockEnd) {
      const std::size_t length = ValidSequence(data, at, size);
      if (length == 0) return TextEncoding::Windows1252;
      multiByte = true;
      at += length;
    }
  }
  return multiByte ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::size_t Utf8CutStart(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    return static_cast<std::size_t>(SequenceLength(byte)) > back ? text.size() - back : text.size();
  }
  return text.size();
}

std::size_t ByteOrderMarkSize(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8Bom:
      return 3;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      return 2;
    case TextEncoding::Windows1252:
    case TextEncoding::Utf8:
      return 0;
  }
  return 0;
}

bool IsUtf16(TextEncoding encoding) {
  return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

}  // namespace trovex
