// Fuzz target: Utf8Finder against a plain search that decodes and folds both sides at every byte.
// The first byte chooses whether case is ignored and the needle's length, the next bytes are the
// needle (skipped unless valid UTF-8, as every search text is), the rest is the text, which may
// hold any bytes. Each occurrence found from the start on, and its length, must be the plain one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "trovex/unicode_text.h"
#include "trovex/utf8_finder.h"

namespace {

struct Occurrence {
  std::size_t pos = trovex::Utf8Finder::npos;
  std::size_t length = 0;
};

char32_t Compared(char32_t c, bool ignoreCase) {
  return ignoreCase ? trovex::FoldCase(c) : c;
}

Occurrence PlainFind(std::string_view text, std::string_view needle, bool ignoreCase,
                     std::size_t from) {
  for (std::size_t start = from; start < text.size(); ++start) {
    std::size_t t = start;
    std::size_t n = 0;
    while (n < needle.size() && t < text.size()) {
      std::size_t textLength = 0;
      std::size_t needleLength = 0;
      const char32_t a = trovex::DecodeAt(text, t, textLength);
      const char32_t b = trovex::DecodeAt(needle, n, needleLength);
      // Exact search compares bytes: a character must be spelled alike, not only decode alike.
      if (Compared(a, ignoreCase) != Compared(b, ignoreCase)) break;
      if (!ignoreCase && text.substr(t, textLength) != needle.substr(n, needleLength)) break;
      t += textLength;
      n += needleLength;
    }
    if (n == needle.size()) return {start, t - start};
  }
  return {};
}

bool ValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    if (trovex::DecodeAt(text, at, length) >= trovex::kNoCharacter) return false;
    at += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool ignoreCase = (data[0] & 0x80) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t needleLength = std::min<std::size_t>(data[0] & 0x1F, rest.size());
  const std::string_view needle = rest.substr(0, needleLength);
  const std::string_view text = rest.substr(needleLength);
  if (needle.empty() || !ValidUtf8(needle)) return 0;

  const trovex::Utf8Finder finder(
      needle, ignoreCase ? trovex::CaseMode::IgnoreCase : trovex::CaseMode::Exact);
  // Every occurrence in turn, then from a start in the middle and one past the end.
  for (std::size_t from = 0;;) {
    const trovex::Utf8Finder::Match found = finder.Find(text, from);
    const Occurrence plain = PlainFind(text, needle, ignoreCase, from);
    if (found.pos != plain.pos) std::abort();
    if (found.pos == trovex::Utf8Finder::npos) break;
    if (found.length != plain.length) std::abort();
    from = found.pos + 1;
  }
  for (const std::size_t from : {text.size() / 2, text.size(), text.size() + 1}) {
    if (finder.Find(text, from).pos != PlainFind(text, needle, ignoreCase, from).pos) std::abort();
  }
  return 0;
}
