// The whole-word test.
#include "trovex/whole_word.h"

namespace trovex {

bool IsWholeWord(std::string_view text, std::size_t pos, std::size_t length,
                 const DelimiterSet& delimiters) {
  if (pos == 0) return false;
  const std::size_t before = pos - 1;  // 0-based index of the occurrence
  const std::size_t after = before + length;
  if (before > 0 && !delimiters.Contains(text[before - 1])) return false;
  return after < text.size() && delimiters.Contains(text[after]);
}

}  // namespace trovex
