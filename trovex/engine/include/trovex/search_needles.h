// The search text in the form of each kind of text it is looked for in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "trovex/case_mode.h"
#include "trovex/text_encoding.h"
#include "trovex/text_finder.h"
#include "trovex/utf8_finder.h"

namespace trovex {

// The Windows-1252 form of a UTF-8 text; none when a character of it has no byte there.
std::optional<std::string> AnsiForm(std::string_view utf8);

// Derived once from the search text (UTF-8) and reused for every file: its Windows-1252 bytes
// (found nowhere when the text cannot be held in Windows-1252), its rich-text source form
// (RtfSearchText of those bytes), and its UTF-8 form, which UTF-16 text is searched in too.
class SearchNeedles {
 public:
  SearchNeedles(std::string_view text, CaseMode caseMode);

  // Whether the first occurrence in a plain text of this encoding exists and, with wholeWord,
  // stands as a whole word (the byte-order mark is part of text).
  bool PlainMatches(std::string_view text, TextEncoding encoding, bool wholeWord) const;
  // The same in a plain file's text of the encoding DetectTextEncoding decides (Windows-1252
  // when detectEncodings is off).
  bool FileTextMatches(std::string_view text, bool detectEncodings, bool wholeWord) const;
  // The same in a rich-text file's source.
  bool SourceMatches(std::string_view source, bool wholeWord) const;

  const Utf8Finder& Unicode() const { return unicode_; }

 private:
  bool holdsAnsi_;
  TextFinder ansi_;
  TextFinder rich_;
  Utf8Finder unicode_;
};

// The text of a UTF-8 or UTF-16 file (encoding not Windows1252) as UTF-8, without its mark.
std::string TextAsUtf8(std::string_view text, TextEncoding encoding);

}  // namespace trovex
