// The text a rich-text file shows, searched as the viewer marks it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trovex {

// Built once per search text, reused for every file; its calls may run on several threads. As the
// viewer marks rich text: characters compare by Unicode simple case folding when case is ignored
// (which pairs the letters Windows-1252 holds as its own table does), and a word ends where
// IsWordDelimiter says so with RtfDelimiters.
class ShownTextFinder {
 public:
  static constexpr std::size_t npos = std::u32string_view::npos;

  // needle: UTF-8 (a malformed byte is taken as its Windows-1252 character).
  ShownTextFinder(std::string_view needle, bool ignoreCase);

  std::size_t Length() const { return needle_.size(); }
  // The first occurrence at or after from; npos when there is none. An empty needle occurs
  // nowhere.
  std::size_t Find(std::u32string_view text, std::size_t from = 0) const;
  // The starts of the occurrences the viewer marks in a shown text, in order (with wholeWord,
  // those that stand as whole words); with firstOnly, the first of them only.
  std::vector<std::size_t> Marks(std::u32string_view text, bool wholeWord,
                                 bool firstOnly = false) const;
  // Whether the text shown by a rich-text source holds the needle: with wholeWord, an occurrence
  // the viewer marks as a whole word. Source that is no rich text shows nothing, and so does one
  // whose shown text does not fit in memory.
  bool ShownBy(std::string_view source, bool wholeWord) const;

  // Whether c bounds a word, as the viewer tells in rich text.
  static bool IsDelimiter(char32_t c);

 private:
  bool MatchesAt(std::u32string_view text, std::size_t pos) const;
  char32_t Fold(char32_t c) const;

  std::u32string needle_;  // folded when case is ignored
  bool ignoreCase_;
};

}  // namespace trovex
