// SearchNeedles: one needle per form, and the first-occurrence test in each encoding.
#include "trovex/search_needles.h"

#include <platform/codepage.h>

#include "trovex/delimiters.h"
#include "trovex/rich_text.h"
#include "trovex/unicode_text.h"
#include "trovex/whole_word.h"

namespace trovex {
namespace {

std::string AnsiOrNothing(std::string_view utf8) {
  return AnsiForm(utf8).value_or(std::string());
}

bool FirstMatches(const TextFinder& finder, std::string_view text, bool wholeWord,
                  const DelimiterSet& delimiters) {
  const std::size_t pos = finder.Find(text);
  if (pos == TextFinder::npos) return false;
  return !wholeWord || IsWholeWord(text, pos + 1, finder.NeedleLength(), delimiters);
}

}  // namespace

std::optional<std::string> AnsiForm(std::string_view utf8) {
  std::string ansi;
  if (!platform::Utf8ToAnsi(utf8, ansi)) return std::nullopt;
  return ansi;
}

SearchNeedles::SearchNeedles(std::string_view text, CaseMode caseMode)
    : holdsAnsi_(AnsiForm(text).has_value()),
      ansi_(AnsiOrNothing(text), caseMode),
      rich_(RtfSearchText(AnsiOrNothing(text)), caseMode),
      unicode_(text, caseMode) {}

bool SearchNeedles::PlainMatches(std::string_view text, TextEncoding encoding,
                                 bool wholeWord) const {
  if (encoding == TextEncoding::Windows1252)
    return FirstMatches(ansi_, text, wholeWord, PlainDelimiters);
  const std::string converted = IsUtf16(encoding) ? TextAsUtf8(text, encoding) : std::string();
  const std::string_view utf8 =
      IsUtf16(encoding) ? std::string_view(converted) : text.substr(ByteOrderMarkSize(encoding));
  const Utf8Finder::Match match = unicode_.Find(utf8);
  if (match.pos == Utf8Finder::npos) return false;
  return !wholeWord || IsWholeWordUtf8(utf8, match.pos, match.length);
}

bool SearchNeedles::FileTextMatches(std::string_view text, bool detectEncodings,
                                    bool wholeWord) const {
  if (!detectEncodings) return PlainMatches(text, TextEncoding::Windows1252, wholeWord);
  const TextEncoding marked = DetectTextEncoding(text.substr(0, 3));
  // A needle that is the same bytes in Windows-1252 and UTF-8 text finds the same there: the
  // encoding, which takes a pass over the whole text to decide, matters for whole words only.
  if (unicode_.AsciiOnly() && !wholeWord && !IsUtf16(marked))
    return FirstMatches(ansi_, text, false, PlainDelimiters);
  // A text Windows-1252 cannot hold is found in UTF-8 or UTF-16 text only: without a byte-order
  // mark the bytes are searched first, and only a file that holds it is checked whole.
  if (!holdsAnsi_ && marked != TextEncoding::Utf8Bom && !IsUtf16(marked)) {
    return PlainMatches(text, TextEncoding::Utf8, wholeWord) &&
           DetectTextEncoding(text) == TextEncoding::Utf8;
  }
  return PlainMatches(text, DetectTextEncoding(text), wholeWord);
}

bool SearchNeedles::SourceMatches(std::string_view source, bool wholeWord) const {
  return FirstMatches(rich_, source, wholeWord, RtfDelimiters);
}

std::string TextAsUtf8(std::string_view text, TextEncoding encoding) {
  const std::string_view body = text.substr(ByteOrderMarkSize(encoding));
  if (!IsUtf16(encoding)) return std::string(body);
  return Utf16ToUtf8(body, encoding == TextEncoding::Utf16Be);
}

}  // namespace trovex
