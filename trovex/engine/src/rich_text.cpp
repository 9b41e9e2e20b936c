// The rich-text rule and RtfSearchText.
#include "trovex/rich_text.h"

#include "trovex/replace_text.h"
#include "trovex/text_finder.h"

namespace trovex {

bool IsRichTextPath(std::string_view path) {
  static const TextFinder kRtfMark(".rtf", CaseMode::IgnoreCase);
  // The mark counts anywhere in the path, not just at its end: "notes.rtf.bak" passes, and so does
  // each file below a folder named "old.rtf".
  return kRtfMark.Find(path) != TextFinder::npos;
}

const DelimiterSet& DelimitersFor(std::string_view path) {
  return IsRichTextPath(path) ? RtfDelimiters : PlainDelimiters;
}

std::string RtfSearchText(std::string_view searchText) {
  std::string text(searchText);
  // Each pass runs over the output of the one before, so the order of the pairs matters: a
  // character that an earlier escape brought in would be escaped again.
  for (const RtfEscape& pair : RtfEscapes)
    text =
        ReplaceText(text, std::string_view(&pair.character, 1), pair.escape, CaseMode::IgnoreCase);
  return text;
}

}  // namespace trovex
