// The whole-word test shared by the searches, the viewer and the replacement.
#pragma once

#include <cstddef>
#include <string_view>

#include "trovex/delimiters.h"

namespace trovex {

// Whether the occurrence of length `length` at the 1-based position `pos` of text stands as a
// whole word: the character before it is in the set (or it starts the text), and the character
// right after it exists and is in the set. An occurrence that ends the text is no whole word.
bool IsWholeWord(std::string_view text, std::size_t pos, std::size_t length,
                 const DelimiterSet& delimiters);

}  // namespace trovex
