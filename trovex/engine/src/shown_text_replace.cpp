// ReplaceInShownText: occurrences found in the shown text, replaced in the document, saved.
#include "shown_text_replace.h"

#include <platform/codepage.h>
#include <platform/utf8.h>

#include <vector>

#include <trovex/richtext/rtf_reader.h>
#include <trovex/richtext/rtf_writer.h>

#include "trovex/case_mode.h"
#include "trovex/rich_text_shown.h"

namespace trovex {
namespace {

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string text;
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t code = 0;
    if (!platform::DecodeUtf8(utf8, at, code)) {
      code = platform::AnsiToUnicode(static_cast<unsigned char>(utf8[at]));
      ++at;
    }
    text.push_back(code);
  }
  return text;
}

// The starts of the occurrences replaced, left to right.
std::vector<std::size_t> Occurrences(std::u32string_view text, const ShownTextFinder& finder,
                                     std::u32string_view replacement, bool wholeWord) {
  std::vector<std::size_t> starts;
  const std::size_t length = finder.Length();
  // The text as changed so far, up to copied in the text as read: whether it is empty, and its
  // last character.
  std::size_t copied = 0;
  bool builtEmpty = true;
  char32_t builtBack = 0;
  for (std::size_t pos = finder.Find(text); pos != ShownTextFinder::npos;
       pos = finder.Find(text, pos + length)) {
    const std::size_t after = pos + length;
    if (wholeWord) {
      const bool boundaryBefore = pos > copied ? finder.IsDelimiter(text[pos - 1])
                                               : builtEmpty || finder.IsDelimiter(builtBack);
      if (!boundaryBefore || after >= text.size() || !finder.IsDelimiter(text[after])) {
        continue;
      }
    }
    if (pos > copied) {
      builtEmpty = false;
      builtBack = text[pos - 1];
    }
    if (!replacement.empty()) {
      builtEmpty = false;
      builtBack = replacement.back();
    }
    starts.push_back(pos);
    copied = after;
  }
  return starts;
}

}  // namespace

ShownReplaceResult ReplaceInShownText(std::string_view source, std::string_view find,
                                      std::string_view replacement, CaseMode caseMode,
                                      bool wholeWord) {
  ShownReplaceResult result;
  richtext::Document document;
  std::string error;
  if (!richtext::ReadRtf(source, document, error)) return result;
  const ShownTextFinder finder(find, !wholeWord || caseMode != CaseMode::Exact);
  const std::u32string inserted = DecodeUtf8(replacement);
  const std::vector<std::size_t> starts = Occurrences(document.Text(), finder, inserted, wholeWord);
  if (starts.empty()) return result;
  std::string shownBefore = document.Utf8Text();
  // From the last to the first, so that the positions before each stay as found.
  for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
    const richtext::CharFormat format = document.FormatAt(*start);
    if (!document.ReplaceRange(*start, finder.Length(), inserted, format).taken.empty()) {
      result.kind = ShownReplacement::CutsSource;
      return result;
    }
  }
  result.kind = ShownReplacement::Replaced;
  result.source = richtext::WriteRtf(document);
  result.shownBefore = std::move(shownBefore);
  result.shownAfter = document.Utf8Text();
  return result;
}

}  // namespace trovex
