// The character search: texts folded once, then found as they are.
#include "char_search.h"

#include <trovex/app_state.h>
#include <trovex/unicode_text.h>

namespace trovex::viewer {
namespace {

// The text to find in: folded when case does not count, else the text itself.
class CharFinder {
 public:
  CharFinder(std::u32string_view text, std::u32string_view find, bool ignoreCase)
      : text_(text), find_(find) {
    if (!ignoreCase) return;
    foldedText_ = Fold(text);
    foldedFind_ = Fold(find);
    text_ = foldedText_;
    find_ = foldedFind_;
  }

  std::size_t Find(std::size_t from) const {
    if (find_.empty()) return std::u32string_view::npos;
    return text_.find(find_, from);
  }

 private:
  // Simple folding maps one character to one, so positions in the folded text hold in the text.
  static std::u32string Fold(std::u32string_view text) {
    std::u32string folded(text);
    for (char32_t& c : folded) c = FoldCase(c);
    return folded;
  }

  std::u32string_view text_;
  std::u32string_view find_;
  std::u32string foldedText_;
  std::u32string foldedFind_;
};

}  // namespace

MarkScan FindCharMarks(std::u32string_view text, std::u32string_view searchText, CaseMode caseMode,
                       bool wholeWord, const DelimiterSet& delimiters) {
  MarkScan scan;
  const CharFinder finder(text, searchText, caseMode == CaseMode::IgnoreCase);
  const std::size_t length = searchText.size();
  std::size_t pos = finder.Find(0);
  scan.marksPresent = pos != std::u32string_view::npos;
  while (pos != std::u32string_view::npos) {
    const std::size_t after = pos + length;
    if (!wholeWord || ((pos == 0 || IsWordDelimiter(text[pos - 1], delimiters)) &&
                       after < text.size() && IsWordDelimiter(text[after], delimiters))) {
      if (wholeWord) scan.wholeWordFound = true;
      scan.starts.push_back(pos);
    }
    // One character past the end: an occurrence right behind another is passed over.
    if (after + 1 >= text.size()) break;
    pos = finder.Find(after + 1);
  }
  return scan;
}

std::u32string ReplaceChars(std::u32string_view text, std::u32string_view find,
                            std::u32string_view replacement, CaseMode caseMode) {
  const CharFinder finder(text, find, caseMode == CaseMode::IgnoreCase);
  std::u32string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t pos = finder.Find(0); pos != std::u32string_view::npos;
       pos = finder.Find(copied)) {
    result.append(text.substr(copied, pos - copied));
    result.append(replacement);
    copied = pos + find.size();
  }
  result.append(text.substr(copied));
  return result;
}

std::u32string ReplaceWholeWordChars(std::u32string_view text, std::u32string_view find,
                                     std::u32string_view replacement,
                                     const DelimiterSet& delimiters, CaseMode caseMode) {
  const CharFinder finder(text, find, caseMode != CaseMode::Exact);
  std::u32string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t pos = finder.Find(0); pos != std::u32string_view::npos;
       pos = finder.Find(pos + find.size())) {
    // The character before an occurrence right behind a replaced one is the replacement's last.
    const bool boundaryBefore = pos > copied
                                    ? IsWordDelimiter(text[pos - 1], delimiters)
                                    : result.empty() || IsWordDelimiter(result.back(), delimiters);
    const std::size_t after = pos + find.size();
    if (!boundaryBefore || after >= text.size() || !IsWordDelimiter(text[after], delimiters)) {
      continue;
    }
    result.append(text.substr(copied, pos - copied));
    result.append(replacement);
    copied = after;
  }
  result.append(text.substr(copied));
  return result;
}

}  // namespace trovex::viewer
