// ReplaceWord: every occurrence of a word in a text, left to right, exact letter case.
#pragma once

#include <string>
#include <string_view>

namespace typegen {

// Occurrences do not overlap and are found inside longer words too; an empty word changes
// nothing.
std::string ReplaceWord(std::string_view text, std::string_view word, std::string_view by);

}  // namespace typegen
