// The skip-ahead fixed-string search: probe two rare needle bytes, then compare the whole needle.
#include "trovex/text_finder.h"

#include <platform/codepage.h>

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cpu_features.h"

namespace trovex {
namespace {

// How common a byte is in source and prose text: a higher value is rarer. Letters are ranked by
// their lower-case form so that both cases of a letter rank alike.
int Rarity(char c) {
  // The index in this string is the rank: a space scores 0, e 1 and t 2, while a byte that is not
  // listed scores 1000, above every listed one.
  static constexpr std::string_view kMostCommonFirst =
      " etaoinsrlcdhu\npm\tfg_();,.=*bywv/k\"0123456789-x>#<:{}&[]'jqz";
  const auto lowered = static_cast<char>(platform::LowerAnsi(static_cast<unsigned char>(c)));
  const std::size_t rank = kMostCommonFirst.find(lowered);
  return rank == std::string_view::npos ? 1000 : static_cast<int>(rank);
}

}  // namespace

TextFinder::TextFinder(std::string_view needle, CaseMode caseMode)
    : needle_(needle), ignoreCase_(caseMode == CaseMode::IgnoreCase) {
  if (needle_.empty()) return;
  // Filled only without case, the one mode in which MatchesAt reads it.
  if (ignoreCase_) lowered_ = platform::ToLowerAnsi(needle_);

  // The rarest position first, then the rarest other position, preferably holding a different
  // letter; a one-byte needle probes its byte twice. Ties go to the later position.
  std::size_t rareOffset = 0;
  // For "the" the ranks are 2, 12 and 1, so h at offset 1 becomes the rare probe and t at offset 0
  // the other one.
  for (std::size_t i = 1; i < needle_.size(); ++i) {
    if (Rarity(needle_[i]) >= Rarity(needle_[rareOffset])) rareOffset = i;
  }
  std::size_t otherOffset = rareOffset;
  int otherRarity = std::numeric_limits<int>::min();
  for (std::size_t i = 0; i < needle_.size(); ++i) {
    if (i == rareOffset) continue;
    const bool sameLetter = platform::SameLetterAnsi(
        static_cast<unsigned char>(needle_[i]), static_cast<unsigned char>(needle_[rareOffset]));
    // Taking off 2000 puts even an unlisted byte (1000) below zero, so a repeat of the rare letter
    // is chosen only when the needle has no different letter.
    const int rarity = Rarity(needle_[i]) - (sameLetter ? 2000 : 0);
    if (rarity >= otherRarity) {
      otherRarity = rarity;
      otherOffset = i;
    }
  }

  // Fills a probe with the byte and its other case form, if it has one. An exact search, or a byte
  // without case, leaves first equal to second, which Find relies on to choose memchr.
  auto makeProbe = [&](std::size_t offset, Probe& probe) {
    const auto byte = static_cast<unsigned char>(needle_[offset]);
    probe.offset = offset;
    probe.first = probe.second = byte;
    if (!ignoreCase_) return true;
    int forms = 0;
    for (int c = 0; c < 256; ++c) {
      if (!platform::SameLetterAnsi(static_cast<unsigned char>(c), byte)) continue;
      // The count includes the byte itself. A probe has room for two values, so a third form would
      // be missed; giving up here makes Find compare the needle at every start instead.
      if (++forms > 2) return false;
      if (c != byte) probe.second = static_cast<unsigned char>(c);
    }
    return true;
  };
  probesUsable_ = makeProbe(rareOffset, rare_) && makeProbe(otherOffset, other_);
}

// The start must leave room for the whole needle, since both offsets are read without a bounds
// check.
bool TextFinder::ProbesMatch(const char* start) const {
  const auto a = static_cast<unsigned char>(start[rare_.offset]);
  const auto b = static_cast<unsigned char>(start[other_.offset]);
  return (a == rare_.first || a == rare_.second) && (b == other_.first || b == other_.second);
}

bool TextFinder::MatchesAt(const char* start) const {
  if (!ignoreCase_) return std::memcmp(start, needle_.data(), needle_.size()) == 0;
  for (std::size_t i = 0; i < needle_.size(); ++i) {
    // The raw comparison comes first so that bytes already equal need no lower-casing.
    if (start[i] != needle_[i] &&
        static_cast<char>(platform::LowerAnsi(static_cast<unsigned char>(start[i]))) != lowered_[i])
      return false;
  }
  return true;
}

#if defined(__x86_64__)
// Thirty-two candidate starts at a time, where the processor has the wider loop.
__attribute__((target("avx2"))) std::size_t TextFinder::ProbeBlocksAvx2(std::string_view text,
                                                                        std::size_t& start) const {
  const char* base = text.data();
  // Find has made sure that the text is at least as long as the needle; otherwise this subtraction
  // would wrap around.
  const std::size_t last = text.size() - needle_.size();
  // The bytes a block needs from its start, so that the load at the farther offset stays inside
  // the text. With offsets 1 and 0 it is 33: a 40-byte text gets one block, and starts from 32 on
  // are left to the caller.
  const std::size_t reach = std::max(rare_.offset, other_.offset) + 32;
  const __m256i rareA = _mm256_set1_epi8(static_cast<char>(rare_.first));
  const __m256i rareB = _mm256_set1_epi8(static_cast<char>(rare_.second));
  const __m256i otherA = _mm256_set1_epi8(static_cast<char>(other_.first));
  const __m256i otherB = _mm256_set1_epi8(static_cast<char>(other_.second));
  for (; start + reach <= text.size(); start += 32) {
    const __m256i atRare =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + start + rare_.offset));
    const __m256i atOther =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + start + other_.offset));
    const __m256i hits = _mm256_and_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(atRare, rareA), _mm256_cmpeq_epi8(atRare, rareB)),
        _mm256_or_si256(_mm256_cmpeq_epi8(atOther, otherA), _mm256_cmpeq_epi8(atOther, otherB)));
    // Bit i stands for the start i places into the block. Clearing the lowest set bit each time
    // tries candidates from left to right, so the first match returned is the leftmost.
    for (auto mask = static_cast<unsigned>(_mm256_movemask_epi8(hits)); mask != 0;
         mask &= mask - 1) {
      const std::size_t candidate = start + static_cast<std::size_t>(__builtin_ctz(mask));
      // A block can hold starts too near the end for the whole needle. With "the" in 33 bytes,
      // last is 30 but the block also covers 31, where the comparison would read past the text.
      if (candidate <= last && MatchesAt(base + candidate)) return candidate;
    }
  }
  // Says only that the full blocks hold no match; start now stands at the first place not yet
  // tried.
  return npos;
}
#endif

std::size_t TextFinder::FindWithProbes(std::string_view text, std::size_t from) const {
  const char* base = text.data();
  const std::size_t last = text.size() - needle_.size();
  std::size_t start = from;
#if defined(__x86_64__)
  if (HasAvx2()) {
    // start is passed by reference, so on a miss the loops below go on where the wide one stopped.
    const std::size_t found = ProbeBlocksAvx2(text, start);
    if (found != npos) return found;
  }
#endif
#if defined(__SSE2__)
  // Sixteen candidate starts at a time: both probe bytes must match before the needle is compared.
  const std::size_t reach = std::max(rare_.offset, other_.offset) + 16;
  const __m128i rareA = _mm_set1_epi8(static_cast<char>(rare_.first));
  const __m128i rareB = _mm_set1_epi8(static_cast<char>(rare_.second));
  const __m128i otherA = _mm_set1_epi8(static_cast<char>(other_.first));
  const __m128i otherB = _mm_set1_epi8(static_cast<char>(other_.second));
  for (; start + reach <= text.size(); start += 16) {
    const __m128i atRare =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + start + rare_.offset));
    const __m128i atOther =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + start + other_.offset));
    const __m128i hits = _mm_and_si128(
        _mm_or_si128(_mm_cmpeq_epi8(atRare, rareA), _mm_cmpeq_epi8(atRare, rareB)),
        _mm_or_si128(_mm_cmpeq_epi8(atOther, otherA), _mm_cmpeq_epi8(atOther, otherB)));
    for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
      const std::size_t candidate = start + static_cast<std::size_t>(__builtin_ctz(mask));
      if (candidate <= last && MatchesAt(base + candidate)) return candidate;
    }
  }
#endif
  // Takes the starts too near the end for a full block, or all of them where no block loop is
  // built in. It also ends at once when FindByRareByte hands over a start past last.
  for (; start <= last; ++start) {
    if (ProbesMatch(base + start) && MatchesAt(base + start)) return start;
  }
  return npos;
}

// Used only when the rare probe has a single value, because memchr looks for one byte.
std::size_t TextFinder::FindByRareByte(std::string_view text, std::size_t from) const {
  // memchr outruns the probe loop between candidates, but pays a call for each: once they come
  // more than one in kDenseGap bytes (after a few, to judge), the probe loop takes over.
  constexpr std::size_t kJudgeAfter = 16;
  constexpr std::size_t kDenseGap = 64;
  const char* base = text.data();
  const std::size_t last = text.size() - needle_.size();
  std::size_t misses = 0;
  for (std::size_t start = from; start <= last;) {
    const char* scanFrom = base + start + rare_.offset;
    // The window holds the rare byte's place for each start up to last. With 10 bytes of text, a
    // 3-byte needle, offset 1 and start 0, last is 7 and bytes 1 to 8 are scanned.
    const void* hit = std::memchr(scanFrom, rare_.first, last - start + 1);
    if (hit == nullptr) return npos;
    const std::size_t candidate =
        start + static_cast<std::size_t>(static_cast<const char*>(hit) - scanFrom);
    if (ProbesMatch(base + candidate) && MatchesAt(base + candidate)) return candidate;
    start = candidate + 1;
    // At the sixteenth miss the switch happens if fewer than 16 * 64 = 1024 bytes have been
    // passed. Later misses are judged by the average since from, so a dense stretch further on can
    // still cause it.
    if (++misses >= kJudgeAfter && (start - from) < misses * kDenseGap) {
      return FindWithProbes(text, start);
    }
  }
  return npos;
}

std::size_t TextFinder::Find(std::string_view text, std::size_t from) const {
  // from is checked against the size before it is subtracted, as the unsigned difference would
  // wrap. Past this line the needle fits at from, which the search methods need to compute last.
  if (needle_.empty() || from > text.size() || text.size() - from < needle_.size()) return npos;
  if (probesUsable_ && rare_.first == rare_.second) return FindByRareByte(text, from);
  if (probesUsable_) return FindWithProbes(text, from);
  // Some probe byte has more than two case forms, so each start gets the full comparison.
  const std::size_t last = text.size() - needle_.size();
  for (std::size_t start = from; start <= last; ++start) {
    if (MatchesAt(text.data() + start)) return start;
  }
  return npos;
}

}  // namespace trovex
