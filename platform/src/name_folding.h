// Folding one character of a name to lower case, and a name into folded characters.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

// A byte that is no part of valid UTF-8 becomes kStrayByte + the byte: above every character,
// so it equals only itself.
inline constexpr char32_t kStrayByte = 0x110000;

// The lower case of one character by the full Unicode tables; other values stay.
char32_t FoldCharacter(char32_t code);

// The characters of a name, each folded when fold is set.
std::vector<char32_t> NameCharacters(std::string_view name, bool fold);

}  // namespace platform
