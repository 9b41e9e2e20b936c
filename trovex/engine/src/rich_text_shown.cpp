// ShownTextFinder: the displayed text through the rich-text reader, compared character by
// character.
#include "trovex/rich_text_shown.h"

#include <platform/codepage.h>
#include <platform/utf8.h>

#include <new>

#include <trovex/richtext/rtf_reader.h>

#include "trovex/delimiters.h"
#include "trovex/unicode_text.h"

namespace trovex {

ShownTextFinder::ShownTextFinder(std::string_view needle, bool ignoreCase)
    : ignoreCase_(ignoreCase) {
  std::size_t at = 0;
  while (at < needle.size()) {
    char32_t code = 0;
    if (!platform::DecodeUtf8(needle, at, code)) {
      code = platform::AnsiToUnicode(static_cast<unsigned char>(needle[at]));
      ++at;
    }
    needle_.push_back(Fold(code));
  }
}

// Within what Windows-1252 holds, Unicode simple case folding pairs the letters as the code
// page's own table does, so one rule serves texts of every script.
char32_t ShownTextFinder::Fold(char32_t c) const {
  return ignoreCase_ ? FoldCase(c) : c;
}

bool ShownTextFinder::IsDelimiter(char32_t c) {
  return IsWordDelimiter(c, RtfDelimiters);
}

bool ShownTextFinder::MatchesAt(std::u32string_view text, std::size_t pos) const {
  for (std::size_t k = 1; k < needle_.size(); ++k) {
    if (Fold(text[pos + k]) != needle_[k]) return false;
  }
  return true;
}

std::size_t ShownTextFinder::Find(std::u32string_view text, std::size_t from) const {
  if (needle_.empty() || text.size() < needle_.size()) return npos;
  const std::size_t last = text.size() - needle_.size();
  for (std::size_t pos = from; pos <= last; ++pos) {
    if (Fold(text[pos]) == needle_.front() && MatchesAt(text, pos)) return pos;
  }
  return npos;
}

std::vector<std::size_t> ShownTextFinder::Marks(std::u32string_view text, bool wholeWord,
                                                bool firstOnly) const {
  std::vector<std::size_t> starts;
  // As the viewer's marking scan: after each occurrence it goes on one character past its end.
  for (std::size_t pos = Find(text); pos != npos; pos = Find(text, pos + needle_.size() + 1)) {
    const std::size_t after = pos + needle_.size();
    if (wholeWord && !((pos == 0 || IsDelimiter(text[pos - 1])) && after < text.size() &&
                       IsDelimiter(text[after]))) {
      continue;
    }
    starts.push_back(pos);
    if (firstOnly) break;
  }
  return starts;
}

bool ShownTextFinder::ShownBy(std::string_view source, bool wholeWord) const {
  if (needle_.empty()) return false;
  richtext::Document document;
  try {
    std::string error;
    if (!richtext::ReadRtf(source, document, error)) return false;
  } catch (const std::bad_alloc&) {
    return false;  // its source was searched; what it shows does not fit in memory
  }
  return !Marks(document.Text(), wholeWord, true).empty();
}

}  // namespace trovex
