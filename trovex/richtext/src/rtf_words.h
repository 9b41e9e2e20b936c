// The control words of rich text that stand for a character or open a destination.
#pragma once

#include <string_view>

namespace trovex::richtext {

// The displayed character of a named character word (\emdash, \bullet, ...); 0 for other words.
char32_t NamedCharacter(std::string_view word);

// Whether word is a character setting the model keeps without showing it (superscript,
// highlight, hidden text...).
bool IsOtherCharacterSetting(std::string_view word);

// Whether word sets a property of a section (page size and orientation, columns, its break...).
bool IsSectionSetting(std::string_view word);

// Whether word opens a destination whose content the model cannot show but a save must keep
// (pictures, footnotes, headers, the style sheet, ...).
bool IsKeptDestination(std::string_view word);

}  // namespace trovex::richtext
