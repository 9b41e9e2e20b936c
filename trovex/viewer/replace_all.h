// The viewer's replace-all: the new text and where its replacements stand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <trovex/app_state.h>

namespace trovex::viewer {

struct ReplaceAllResult {
  std::string text;
  // Starts of the replacement texts found in the new text, found as the marking scan finds them
  // (by CompareMode, resuming one character past each); none for an empty replacement.
  std::vector<std::size_t> marks;
};

// Whole-word mode replaces whole-word occurrences of SearchText by CompareMode with the shown
// file's Delimiters; otherwise every occurrence, always without regard to case.
ReplaceAllResult ReplaceAllInText(const AppState& state, std::string_view text,
                                  std::string_view replacement);

struct CharReplaceAllResult {
  std::u32string text;
  std::vector<std::size_t> marks;  // character positions, as ReplaceAllResult's
};

// The same on the characters of a UTF-8 or UTF-16 file, searchText given in characters.
CharReplaceAllResult ReplaceAllInChars(const AppState& state, std::u32string_view text,
                                       std::u32string_view searchText,
                                       std::u32string_view replacement);

}  // namespace trovex::viewer
