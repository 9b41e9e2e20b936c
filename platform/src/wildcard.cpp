// WildcardMatch: "*" and "?" patterns compared without regard to case.
#include "platform/codepage.h"
#include "platform/files.h"

namespace platform {
namespace {

// Greedy match with one backtrack point: the last "*" seen.
bool MatchFrom(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || SameLetterAnsi(static_cast<unsigned char>(pattern[p]),
                                                    static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || pattern == "*.*") return true;
  if (MatchFrom(pattern, name)) return true;
  // As on Windows, a pattern ending in ".*" also matches names that end where the dot would be
  // ("readme.*" matches "readme").
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    return MatchFrom(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

}  // namespace platform
