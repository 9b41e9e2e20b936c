// The viewer's search in UTF-8 and UTF-16 files: on characters, ignoring case by Unicode folding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <trovex/case_mode.h>
#include <trovex/delimiters.h>
#include <trovex/mark_scan.h>

#include "utf8_chars.h"

namespace trovex::viewer {

// FindMarks on characters: the same scan, the same whole-word test with IsWordDelimiter; without
// case, characters compare by Unicode simple case folding.
MarkScan FindCharMarks(std::u32string_view text, std::u32string_view searchText, CaseMode caseMode,
                       bool wholeWord, const DelimiterSet& delimiters);

// ReplaceText and ReplaceWholeWords on characters, with the same rules.
std::u32string ReplaceChars(std::u32string_view text, std::u32string_view find,
                            std::u32string_view replacement, CaseMode caseMode);
std::u32string ReplaceWholeWordChars(std::u32string_view text, std::u32string_view find,
                                     std::u32string_view replacement,
                                     const DelimiterSet& delimiters, CaseMode caseMode);

}  // namespace trovex::viewer
