// ReplaceWord.
#include "replace_word.h"

namespace typegen {

// Walks the text once, copying the stretch before each match and then the replacement, and resumes
// behind the match, so inserted text is never searched again.
std::string ReplaceWord(std::string_view text, std::string_view word, std::string_view by) {
  // An empty word would match at every position without moving `from` forward, and the loop would
  // never end.
  if (word.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(word, from)) != std::string_view::npos;
       from = at + word.size()) {
    result.append(text.substr(from, at - from)).append(by);
  }
  result.append(text.substr(from));
  return result;
}

}  // namespace typegen
