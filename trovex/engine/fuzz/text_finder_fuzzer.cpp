// Fuzz target: TextFinder against a naive search. The first byte chooses whether case is ignored
// and the needle's length, the next bytes are the needle, the rest is the text; every occurrence,
// from every start, must be the one a byte-by-byte comparison finds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/codepage.h"
#include "trovex/text_finder.h"

namespace {

bool SameByte(char a, char b, bool ignoreCase) {
  return ignoreCase ? platform::SameLetterAnsi(static_cast<unsigned char>(a),
                                               static_cast<unsigned char>(b))
                    : a == b;
}

std::size_t NaiveFind(std::string_view text, std::string_view needle, bool ignoreCase,
                      std::size_t from) {
  if (needle.empty() || needle.size() > text.size()) return trovex::TextFinder::npos;
  for (std::size_t start = from; start + needle.size() <= text.size(); ++start) {
    std::size_t i = 0;
    while (i < needle.size() && SameByte(text[start + i], needle[i], ignoreCase)) ++i;
    if (i == needle.size()) return start;
  }
  return trovex::TextFinder::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool ignoreCase = (data[0] & 0x80) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t needleLength = std::min<std::size_t>(data[0] & 0x3F, rest.size());
  const std::string_view needle = rest.substr(0, needleLength);
  const std::string_view text = rest.substr(needleLength);

  const trovex::TextFinder finder(
      needle, ignoreCase ? trovex::CaseMode::IgnoreCase : trovex::CaseMode::Exact);
  // Every start, the ends and one past them included.
  for (std::size_t from = 0; from <= text.size() + 1; ++from) {
    if (finder.Find(text, from) != NaiveFind(text, needle, ignoreCase, from)) std::abort();
  }
  return 0;
}
