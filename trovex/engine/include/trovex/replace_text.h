// Replacing every occurrence of a text, and replacing only whole-word occurrences.
#pragma once

#include <string>
#include <string_view>

#include "trovex/delimiters.h"

namespace trovex {

// Every non-overlapping occurrence of find, left to right, replaced by replacement; compared
// without regard to case unless caseSensitive. Everything not replaced keeps its case. An empty
// find, or no occurrence, gives text unchanged. One pass, one result buffer.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        bool caseSensitive);

// Replaces only the occurrences that pass the whole-word test with the given set, compared by
// compareMode (1 = without regard to case, 0 = exact). The test of an occurrence sees the text as
// already changed by the replacements before it; the scan goes on right after each occurrence,
// whether it was replaced or passed over. An empty find gives text unchanged.
std::string ReplaceWholeWords(std::string_view text, std::string_view find,
                              std::string_view replacement, const DelimiterSet& delimiters,
                              int compareMode);

}  // namespace trovex
