// WildcardMatch: the platform's file-search patterns, compared per character without regard to
// case.
#include <algorithm>
#include <utility>
#include <vector>

#include "name_folding.h"
#include "platform/files.h"

namespace platform {
namespace {

// The pattern's parts as the file search reads them: "*" before a "." runs only up to the name's
// last dot, "?" matches no character at a dot or at the end, a "." before "*" or "?" (or at the
// very end) also matches the end of the name.
enum Special : char32_t {
  kStar = kStrayByte + 0x100,  // any run
  kStarToLastDot,              // any run that does not pass the name's last dot
  kOneOrNone,                  // one character other than ".", or none at a "." or the end
  kDotOrEnd,                   // a "." or the end of the name
};

std::vector<char32_t> ReadPattern(std::string_view pattern) {
  std::vector<char32_t> parts = NameCharacters(pattern, true);
  // Left to right, so the part after the one at i is still as written.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const char32_t next = i + 1 < parts.size() ? parts[i + 1] : 0;
    if (parts[i] == '*') {
      parts[i] = next == '.' ? kStarToLastDot : kStar;
    } else if (parts[i] == '?') {
      parts[i] = kOneOrNone;
    } else if (parts[i] == '.' && (next == 0 || next == '*' || next == '?')) {
      parts[i] = kDotOrEnd;
    }
  }
  return parts;
}

class Matcher {
 public:
  Matcher(std::vector<char32_t> pattern, std::vector<char32_t> name)
      : pattern_(std::move(pattern)), name_(std::move(name)), lastDot_(name_.size()) {
    for (std::size_t i = name_.size(); i-- > 0;) {
      if (name_[i] == '.') {
        lastDot_ = i;
        break;
      }
    }
    tried_.assign((pattern_.size() + 1) * (name_.size() + 1), false);
  }

  // Whether pattern from p on matches the name from n on; each pair is tried once.
  bool From(std::size_t p, std::size_t n) {
    if (p == pattern_.size()) return n == name_.size();
    std::vector<bool>::reference tried = tried_[p * (name_.size() + 1) + n];
    if (tried) return false;
    tried = true;
    const bool atEnd = n == name_.size();
    const bool atDot = !atEnd && name_[n] == '.';
    switch (pattern_[p]) {
      case kStar:
        for (std::size_t k = n; k <= name_.size(); ++k)
          if (From(p + 1, k)) return true;
        return false;
      case kStarToLastDot: {
        const std::size_t limit = lastDot_ >= n ? lastDot_ : name_.size();
        for (std::size_t k = n; k <= limit; ++k)
          if (From(p + 1, k)) return true;
        return false;
      }
      case kOneOrNone:
        if (atEnd || atDot) return From(p + 1, n);
        return From(p + 1, n + 1);
      case kDotOrEnd:
        if (atEnd) return From(p + 1, n);
        return atDot && From(p + 1, n + 1);
      default:
        return !atEnd && name_[n] == pattern_[p] && From(p + 1, n + 1);
    }
  }

 private:
  const std::vector<char32_t> pattern_;
  const std::vector<char32_t> name_;
  std::size_t lastDot_;  // the name's last ".", or its length when it has none
  std::vector<bool> tried_;
};

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The common pattern of a file list, "*.ext" with a plain ASCII extension, answered on the bytes
// when the name ends in ASCII (so no character could fold to it): the name's last dot followed by
// ext. false when the general match must decide.
bool PlainExtensionMatch(std::string_view pattern, std::string_view name, bool& matches) {
  if (pattern.size() < 3 || pattern[0] != '*' || pattern[1] != '.') return false;
  const std::string_view extension = pattern.substr(2);
  for (const char c : extension) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || c == '*' || c == '?' || c == '.') return false;
  }
  if (name.size() <= extension.size()) return false;
  const std::string_view tail = name.substr(name.size() - extension.size() - 1);
  if (std::any_of(tail.begin(), tail.end(), [](char c) { return (c & 0x80) != 0; })) return false;
  matches =
      tail[0] == '.' && std::equal(extension.begin(), extension.end(), tail.begin() + 1,
                                   [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
  return true;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || pattern == "*" || pattern == "*.*") return true;
  if (bool matches = false; PlainExtensionMatch(pattern, name, matches)) return matches;
  return Matcher(ReadPattern(pattern), NameCharacters(name, true)).From(0, 0);
}

}  // namespace platform
