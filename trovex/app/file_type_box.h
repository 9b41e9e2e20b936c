// The file-type box Combo1: its entries from the pattern list and the pattern its text stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trovex::app {

// The entries at load: every pattern without its first two characters, with one blank in front,
// sorted without regard to case as the hidden sorted list keeps them, then "ASCII" and " *.*".
// No entries at all when the list holds no ";".
std::vector<std::string> FileTypeEntries(std::string_view patternList);

// File1's pattern for a chosen entry: the pattern list for "ASCII", else FilterText with "*." in
// front unless it holds "*".
std::string PatternForChosenType(std::string_view filterText, std::string_view patternList);

// File1's pattern for a typed text ("ASCII" means nothing special here).
std::string PatternForTypedType(std::string_view filterText);

// Blanks removed at both ends.
std::string TrimBlanks(std::string_view text);

}  // namespace trovex::app
