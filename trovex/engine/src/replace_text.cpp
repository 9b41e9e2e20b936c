// ReplaceText and ReplaceWholeWords: one left-to-right pass building one result buffer.
#include "trovex/replace_text.h"

#include <algorithm>

#include "trovex/case_mode.h"
#include "trovex/text_finder.h"
#include "trovex/unicode_text.h"

namespace trovex {
namespace {

// Appends a piece, growing the buffer at least twofold when it would not fit, so that a text with
// many occurrences is not reallocated once per occurrence.
void AppendPiece(std::string& result, std::string_view piece) {
  const std::size_t needed = result.size() + piece.size();
  if (needed > result.capacity()) result.reserve(std::max(needed, 2 * result.capacity()));
  result.append(piece);
}

}  // namespace

std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        CaseMode caseMode) {
  const TextFinder finder(find, caseMode);
  std::size_t pos = finder.Find(text);
  if (pos == TextFinder::npos) return std::string(text);

  if (replacement.size() == find.size()) {
    std::string result(text);
    for (; pos != TextFinder::npos; pos = finder.Find(text, pos + find.size()))
      result.replace(pos, find.size(), replacement);
    return result;
  }

  std::string result;
  result.reserve(replacement.size() < find.size() ? text.size() : text.size() + replacement.size());
  std::size_t copied = 0;
  for (; pos != TextFinder::npos; pos = finder.Find(text, copied)) {
    AppendPiece(result, text.substr(copied, pos - copied));
    AppendPiece(result, replacement);
    copied = pos + find.size();
  }
  AppendPiece(result, text.substr(copied));
  return result;
}

std::string ReplaceWholeWords(std::string_view text, std::string_view find,
                              std::string_view replacement, const DelimiterSet& delimiters,
                              CaseMode caseMode) {
  const TextFinder finder(find, caseMode);
  std::size_t pos = finder.Find(text);
  if (pos == TextFinder::npos) return std::string(text);

  // Occurrences are found in the original text after everything replaced so far, so only the
  // character before one can come from the changed text: the end of what was built.
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (; pos != TextFinder::npos; pos = finder.Find(text, pos + find.size())) {
    bool boundaryBefore;
    if (pos > copied)
      boundaryBefore = delimiters.Contains(text[pos - 1]);
    else
      boundaryBefore = result.empty() || delimiters.Contains(result.back());
    const std::size_t after = pos + find.size();
    if (!boundaryBefore || after >= text.size() || !delimiters.Contains(text[after])) continue;
    AppendPiece(result, text.substr(copied, pos - copied));
    AppendPiece(result, replacement);
    copied = after;
  }
  AppendPiece(result, text.substr(copied));
  return result;
}

std::string ReplaceText(std::string_view text, const Utf8Finder& finder,
                        std::string_view replacement) {
  Utf8Finder::Match match = finder.Find(text);
  if (match.pos == Utf8Finder::npos) return std::string(text);
  std::string result;
  result.reserve(text.size() + replacement.size());
  std::size_t copied = 0;
  for (; match.pos != Utf8Finder::npos; match = finder.Find(text, copied)) {
    AppendPiece(result, text.substr(copied, match.pos - copied));
    AppendPiece(result, replacement);
    copied = match.pos + match.length;
  }
  AppendPiece(result, text.substr(copied));
  return result;
}

std::string ReplaceWholeWords(std::string_view text, const Utf8Finder& finder,
                              std::string_view replacement) {
  Utf8Finder::Match match = finder.Find(text);
  if (match.pos == Utf8Finder::npos) return std::string(text);
  // As in Windows-1252 text: only the character before an occurrence can come from the text
  // built so far.
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (; match.pos != Utf8Finder::npos; match = finder.Find(text, match.pos + match.length)) {
    std::size_t size = 0;
    bool boundaryBefore;
    if (match.pos > copied)
      boundaryBefore = IsWordDelimiter(DecodeBefore(text, match.pos, size));
    else
      boundaryBefore = result.empty() || IsWordDelimiter(DecodeBefore(result, result.size(), size));
    const std::size_t after = match.pos + match.length;
    if (!boundaryBefore || after >= text.size() || !IsWordDelimiter(DecodeAt(text, after, size)))
      continue;
    AppendPiece(result, text.substr(copied, match.pos - copied));
    AppendPiece(result, replacement);
    copied = after;
  }
  AppendPiece(result, text.substr(copied));
  return result;
}

}  // namespace trovex
