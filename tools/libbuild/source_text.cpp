// Shrinking, lower-casing and replacing source lines.
#include "source_text.h"

#include <platform/codepage.h>

namespace libbuild {

// Provides the byte-level text steps on which the line rules and declaration forms rest; each
// returns a new string and leaves its input alone.
bool IsShrinkWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string ShrinkText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pendingBlank = false;
  for (char c : text) {
    if (IsShrinkWhitespace(c)) {
      // A blank is only noted here and written before the next character, so leading and trailing
      // runs vanish.
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += c;
  }
  return out;
}

std::string LowerShrunk(std::string_view text) {
  return ShrinkText(platform::ToLowerAnsi(text));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t hit = text.find(from); hit != std::string_view::npos;
       hit = text.find(from, start)) {
    out.append(text.substr(start, hit - start));
    out.append(to);
    // The search resumes behind the match, so inserted text is not searched again: halving double
    // blanks turns four into two, not one.
    start = hit + from.size();
  }
  out.append(text.substr(start));
  return out;
}

}  // namespace libbuild
