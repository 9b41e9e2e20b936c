// Utf8Finder: byte search when exact; an anchor byte, then folding around it, without case.
#include "trovex/utf8_finder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "trovex/unicode_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How well a character serves as the anchor: its last bytes are few, and rare in text. Bytes of
// characters outside ASCII are rarer than letters, which are rarer than blanks and punctuation.
int AnchorRank(char32_t folded, std::size_t distinctBytes) {
  if (distinctBytes > 4) return -1;
  static constexpr std::string_view kMostCommonFirst = " etaoinsrlcdhu\npm\tfg_();,.=*bywv/k";
  int rank = folded >= 0x80 ? 200 : 100;
  if (folded < 0x80) {
    const std::size_t common = kMostCommonFirst.find(static_cast<char>(folded));
    if (common != std::string_view::npos) rank = static_cast<int>(common);
  }
  return rank * 8 - static_cast<int>(distinctBytes);
}

// The first byte at or after from that equals one of bytes; size when none does.
std::size_t FindAnyByte(std::string_view text, std::size_t from,
                        const std::array<unsigned char, 4>& bytes, std::size_t count) {
  const char* base = text.data();
  if (count == 1) {
    const void* hit = std::memchr(base + from, bytes[0], text.size() - from);
    return hit == nullptr ? text.size()
                          : static_cast<std::size_t>(static_cast<const char*>(hit) - base);
  }
  std::size_t at = from;
#if defined(__SSE2__)
  __m128i wanted[4];
  for (std::size_t i = 0; i < 4; ++i)
    wanted[i] = _mm_set1_epi8(static_cast<char>(bytes[i < count ? i : 0]));
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + at));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(block, wanted[0]), _mm_cmpeq_epi8(block, wanted[1])),
        _mm_or_si128(_mm_cmpeq_epi8(block, wanted[2]), _mm_cmpeq_epi8(block, wanted[3])));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return at + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  for (; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(base[at]);
    for (std::size_t i = 0; i < count; ++i) {
      if (byte == bytes[i]) return at;
    }
  }
  return text.size();
}

}  // namespace

Utf8Finder::Utf8Finder(std::string_view needle, CaseMode caseMode)
    : ignoreCase_(caseMode == CaseMode::IgnoreCase),
      needleSize_(needle.size()),
      bytes_(ignoreCase_ ? std::string_view() : needle, CaseMode::Exact) {
  if (!ignoreCase_ || needle.empty()) return;
  for (std::size_t at = 0; at < needle.size();) {
    std::size_t length = 0;
    folded_.push_back(FoldCase(DecodeAt(needle, at, length)));
    at += length;
  }
  // The anchor: the best-ranked character, ties to the later one.
  int bestRank = -1;
  for (std::size_t i = 0; i < folded_.size(); ++i) {
    std::array<unsigned char, 4> last{};
    std::size_t count = 0;
    bool fits = true;
    for (const char32_t form : CaseForms(folded_[i])) {
      std::string encoded;
      if (form >= kNoCharacter) {
        encoded += static_cast<char>(form - kNoCharacter);
      } else {
        AppendUtf8(encoded, form);
      }
      const auto byte = static_cast<unsigned char>(encoded.back());
      if (std::find(last.begin(), last.begin() + static_cast<std::ptrdiff_t>(count), byte) !=
          last.begin() + static_cast<std::ptrdiff_t>(count))
        continue;
      if (count == last.size()) {
        fits = false;
        break;
      }
      last[count++] = byte;
    }
    const int rank = fits ? AnchorRank(folded_[i], count) : -1;
    if (rank >= 0 && rank >= bestRank) {
      bestRank = rank;
      anchor_ = i;
      anchorBytes_ = last;
      anchorByteCount_ = count;
    }
  }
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
  if (anchorByteCount_ == 0) {
    // No character of the needle has few enough last bytes: every character start is tried.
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
    at = FindAnyByte(text, at, anchorBytes_, anchorByteCount_);
    if (at == text.size()) return {};
    const Match match = MatchAround(text, at);
    // Occurrences begin in the order of their anchors, so one before from ends nothing.
    if (match.pos != npos && match.pos >= from) return match;
  }
  return {};
}

}  // namespace trovex
