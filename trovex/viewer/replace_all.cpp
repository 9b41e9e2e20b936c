// ReplaceAllInText: the replacement routines of the engine, then the marking scan.
#include "replace_all.h"

#include <trovex/mark_scan.h>
#include <trovex/replace_text.h>

#include "char_search.h"

namespace trovex::viewer {

// Replaces the search text throughout a text, then scans the new text for the replacement to get
// the marks. The byte and character versions take the same two steps, and their marks are
// positions in the new text, not the old one.
ReplaceAllResult ReplaceAllInText(const AppState& state, std::string_view text,
                                  std::string_view replacement) {
  ReplaceAllResult result;
  result.text = state.WholeWord
                    ? ReplaceWholeWords(text, state.SearchText, replacement, state.Delimiters,
                                        state.CompareMode)
                    : ReplaceText(text, state.SearchText, replacement, CaseMode::IgnoreCase);
  result.marks =
      FindMarks(result.text, replacement, state.CompareMode, false, state.Delimiters).starts;
  return result;
}

CharReplaceAllResult ReplaceAllInChars(const AppState& state, std::u32string_view text,
                                       std::u32string_view searchText,
                                       std::u32string_view replacement) {
  CharReplaceAllResult result;
  result.text = state.WholeWord ? ReplaceWholeWordChars(text, searchText, replacement,
                                                        state.Delimiters, state.CompareMode)
                                : ReplaceChars(text, searchText, replacement, CaseMode::IgnoreCase);
  // The scan can't tell new text from old: replacing "cat" by "dog" in "dog cat" marks 0 and 4.
  // Replacements that touch, as in "dogdog", give only the mark at 0, because the scan resumes at
  // 4.
  result.marks =
      FindCharMarks(result.text, replacement, state.CompareMode, false, state.Delimiters).starts;
  return result;
}

}  // namespace trovex::viewer
