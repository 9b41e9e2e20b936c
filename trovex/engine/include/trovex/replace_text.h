// Replacing every occurrence of a text, and replacing only whole-word occurrences.
#pragma once

#include <string>
#include <string_view>

#include "trovex/case_mode.h"
#include "trovex/delimiters.h"
#include "trovex/utf8_finder.h"

namespace trovex {

// Every non-overlapping occurrence of find, left to right, replaced by replacement; compared
// by caseMode. Everything not replaced keeps its case. An empty
// find, or no occurrence, gives text unchanged. One pass, one result buffer.
std::string ReplaceText(std::string_view text, std::string_view find, std::string_view replacement,
                        CaseMode caseMode);

// Replaces only the occurrences that pass the whole-word test with the given set, compared by
// caseMode. The test of an occurrence sees the text as
// already changed by the replacements before it; the scan goes on right after each occurrence,
// whether it was replaced or passed over. An empty find gives text unchanged.
std::string ReplaceWholeWords(std::string_view text, std::string_view find,
                              std::string_view replacement, const DelimiterSet& delimiters,
                              CaseMode caseMode);

// The same two in UTF-8 text, with the finder's occurrences and the whole-word test of UTF-8
// text (IsWholeWordUtf8).
std::string ReplaceText(std::string_view text, const Utf8Finder& finder,
                        std::string_view replacement);
std::string ReplaceWholeWords(std::string_view text, const Utf8Finder& finder,
                              std::string_view replacement);

}  // namespace trovex
