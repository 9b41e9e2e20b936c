// Utf8Finder: byte search when exact; an anchor byte, then folding around it, without case.
#include "trovex/utf8_finder.h"

#include <platform/utf8.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "trovex/unicode_text.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "cpu_features.h"

namespace trovex {
namespace {

// Every character that is not its own simple case folding, with that folding, ordered by it.
// Characters with case end below U+20000; the table is built once, at the first search without
// case, in well under a millisecond.
const std::vector<std::pair<char32_t, char32_t>>& FoldedCharacters() {
  static const std::vector<std::pair<char32_t, char32_t>> table = [] {
    std::vector<std::pair<char32_t, char32_t>> pairs;
    for (char32_t c = 0; c < 0x20000; ++c) {
      const char32_t folded = FoldCase(c);
      if (folded != c) pairs.emplace_back(folded, c);
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  return table;
}

// Every character whose simple case folding is folded.
std::vector<char32_t> CaseForms(char32_t folded) {
  std::vector<char32_t> forms{folded};
  const auto& table = FoldedCharacters();
  for (auto it = std::lower_bound(table.begin(), table.end(), std::make_pair(folded, char32_t{0}));
       it != table.end() && it->first == folded; ++it) {
    forms.push_back(it->second);
  }
  return forms;
}

// How well a character serves as the anchor: rare in text. Characters outside ASCII are rarer
// than letters, which are rarer than blanks and punctuation.
int AnchorRank(char32_t folded) {
  static constexpr std::string_view kMostCommonFirst = " etaoinsrlcdhu\npm\tfg_();,.=*bywv/k";
  if (folded >= 0x80) return 200;
  const std::size_t common = kMostCommonFirst.find(static_cast<char>(folded));
  return common == std::string_view::npos ? 100 : static_cast<int>(common);
}

// The first or the last bytes of a character's case forms in UTF-8; false when there are more
// than a probe takes. length: the forms' length in bytes, 0 when they differ.
bool FormBytes(char32_t folded, bool last, Utf8Finder::ByteSet& set, std::size_t& length) {
  set = {};
  length = 0;
  bool first = true;
  for (const char32_t form : CaseForms(folded)) {
    std::string encoded;
    platform::AppendUtf8(form, encoded);
    length = first || encoded.size() == length ? encoded.size() : 0;
    first = false;
    const auto byte = static_cast<unsigned char>(last ? encoded.back() : encoded.front());
    const auto end = set.bytes.begin() + static_cast<std::ptrdiff_t>(set.count);
    if (std::find(set.bytes.begin(), end, byte) != end) continue;
    if (set.count == set.bytes.size()) return false;
    set.bytes[set.count++] = byte;
  }
  return true;
}

bool Contains(const Utf8Finder::ByteSet& set, unsigned char byte) {
  for (std::size_t i = 0; i < set.count; ++i) {
    if (set.bytes[i] == byte) return true;
  }
  return false;
}

#if defined(__SSE2__)
// The bytes of the block that are in the set, as a 16-bit mask.
unsigned InSet(__m128i block, const __m128i (&wanted)[4]) {
  const __m128i hits = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(block, wanted[0]), _mm_cmpeq_epi8(block, wanted[1])),
      _mm_or_si128(_mm_cmpeq_epi8(block, wanted[2]), _mm_cmpeq_epi8(block, wanted[3])));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

void Broadcast(const Utf8Finder::ByteSet& set, __m128i (&wanted)[4]) {
  for (std::size_t i = 0; i < 4; ++i)
    wanted[i] = _mm_set1_epi8(static_cast<char>(set.bytes[i < set.count ? i : 0]));
}

__attribute__((target("avx2"))) unsigned InSetAvx2(__m256i block, const __m256i (&wanted)[4]) {
  const __m256i hits = _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpeq_epi8(block, wanted[0]), _mm256_cmpeq_epi8(block, wanted[1])),
      _mm256_or_si256(_mm256_cmpeq_epi8(block, wanted[2]), _mm256_cmpeq_epi8(block, wanted[3])));
  return static_cast<unsigned>(_mm256_movemask_epi8(hits));
}

// The probe thirty-two places at a time from at: the first candidate, or, when there is none
// before the last full block, where the search goes on (found false).
__attribute__((target("avx2"))) std::size_t ProbeAvx2(const unsigned char* base, std::size_t at,
                                                      std::size_t size,
                                                      const Utf8Finder::ByteSet& last,
                                                      const Utf8Finder::ByteSet& next,
                                                      std::size_t distance, bool& found) {
  __m256i lastWanted[4];
  __m256i nextWanted[4];
  const bool paired = next.count != 0;
  for (std::size_t i = 0; i < 4; ++i) {
    lastWanted[i] = _mm256_set1_epi8(static_cast<char>(last.bytes[i < last.count ? i : 0]));
    const Utf8Finder::ByteSet& second = paired ? next : last;
    nextWanted[i] = _mm256_set1_epi8(static_cast<char>(second.bytes[i < second.count ? i : 0]));
  }
  found = false;
  // Both probes on every block: a branch on the first alone is mispredicted wherever its bytes
  // are common (the last byte of ö in German text).
  for (; at + 32 + distance <= size; at += 32) {
    const unsigned mask =
        InSetAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + at)), lastWanted) &
        InSetAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + at + distance)),
                  nextWanted);
    if (mask != 0) {
      found = true;
      return at + static_cast<std::size_t>(__builtin_ctz(mask));
    }
  }
  return at;
}
#endif

}  // namespace

Utf8Finder::Utf8Finder(std::string_view needle, CaseMode caseMode)
    : ignoreCase_(caseMode == CaseMode::IgnoreCase),
      needleSize_(needle.size()),
      bytes_(ignoreCase_ ? std::string_view() : needle, CaseMode::Exact),
      asciiOnly_(std::all_of(needle.begin(), needle.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
  if (!ignoreCase_ || needle.empty()) return;
  for (std::size_t at = 0; at < needle.size();) {
    std::size_t length = 0;
    folded_.push_back(FoldCase(DecodeAt(needle, at, length)));
    at += length;
  }
  for (const char32_t folded : folded_) {
    for (const char32_t form : CaseForms(folded)) asciiOnly_ = asciiOnly_ && form < 0x80;
  }
  // The anchor: the best-ranked character that has a next one, ties to the later one. The next
  // character is probed too, at a distance every occurrence keeps: its last byte when all its
  // forms are as long (in Cyrillic text first bytes are much the same), else its first byte.
  int bestRank = -1;
  for (std::size_t i = 0; i < folded_.size(); ++i) {
    ByteSet last;
    ByteSet next;
    std::size_t length = 0;
    std::size_t distance = 0;
    const bool hasNext = i + 1 < folded_.size();
    if (!FormBytes(folded_[i], true, last, length)) continue;
    if (hasNext) {
      std::size_t nextLength = 0;
      if (FormBytes(folded_[i + 1], true, next, nextLength) && nextLength != 0) {
        distance = nextLength;
      } else if (FormBytes(folded_[i + 1], false, next, nextLength)) {
        distance = 1;
      } else {
        continue;
      }
    }
    const int rank = AnchorRank(folded_[i]) + (hasNext ? 1000 : 0);
    if (rank >= bestRank) {
      bestRank = rank;
      anchor_ = i;
      anchorLast_ = last;
      next_ = next;
      nextDistance_ = distance;
    }
  }
}

std::size_t Utf8Finder::NextCandidate(std::string_view text, std::size_t from) const {
  const auto* base = reinterpret_cast<const unsigned char*>(text.data());
  const bool paired = next_.count != 0;
  std::size_t at = from;
#if defined(__SSE2__)
  if (HasAvx2()) {
    bool found = false;
    at = ProbeAvx2(base, at, text.size(), anchorLast_, next_, nextDistance_, found);
    if (found) return at;
  }
  __m128i last[4];
  __m128i next[4];
  Broadcast(anchorLast_, last);
  Broadcast(paired ? next_ : anchorLast_, next);
  for (; at + 16 + nextDistance_ <= text.size(); at += 16) {
    const unsigned mask =
        InSet(_mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at)), last) &
        InSet(_mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at + nextDistance_)), next);
    if (mask != 0) return at + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  for (; at < text.size(); ++at) {
    if (!Contains(anchorLast_, base[at])) continue;
    if (!paired || (at + nextDistance_ < text.size() && Contains(next_, base[at + nextDistance_])))
      return at;
  }
  return text.size();
}

Utf8Finder::Match Utf8Finder::Find(std::string_view text, std::size_t from) const {
  if (!ignoreCase_) {
    const std::size_t pos = bytes_.Find(text, from);
    return pos == TextFinder::npos ? Match{} : Match{pos, needleSize_};
  }
  if (folded_.empty() || from > text.size()) return {};
  return FindFolded(text, from);
}

Utf8Finder::Match Utf8Finder::MatchAround(std::string_view text, std::size_t last) const {
  std::size_t length = 0;
  if (FoldCase(DecodeBefore(text, last + 1, length)) != folded_[anchor_]) return {};
  std::size_t start = last + 1 - length;
  for (std::size_t i = anchor_; i-- > 0;) {
    if (start == 0 || FoldCase(DecodeBefore(text, start, length)) != folded_[i]) return {};
    start -= length;
  }
  std::size_t end = last + 1;
  for (std::size_t i = anchor_ + 1; i < folded_.size(); ++i) {
    if (end >= text.size() || FoldCase(DecodeAt(text, end, length)) != folded_[i]) return {};
    end += length;
  }
  return {start, end - start};
}

Utf8Finder::Match Utf8Finder::FindFolded(std::string_view text, std::size_t from) const {
  if (anchorLast_.count == 0) {
    // No character of the needle has few enough case forms: every character start is tried.
    for (std::size_t at = from; at < text.size();) {
      std::size_t length = 0;
      DecodeAt(text, at, length);
      const Match match = MatchAround(text, at + length - 1);
      if (match.pos != npos && match.pos >= from) return match;
      at += length;
    }
    return {};
  }
  for (std::size_t at = from; at < text.size(); ++at) {
    at = NextCandidate(text, at);
    if (at == text.size()) return {};
    const Match match = MatchAround(text, at);
    // Occurrences begin in the order of their anchors, so one before from ends nothing.
    if (match.pos != npos && match.pos >= from) return match;
  }
  return {};
}

}  // namespace trovex
