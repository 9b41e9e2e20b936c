// The viewer's search in UTF-8 and UTF-16 files: on characters, ignoring case by Unicode folding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <trovex/delimiters.h>
#include <trovex/mark_scan.h>

namespace trovex::viewer {

// One character per code point, counted as the edit control counts them: a byte that starts no
// valid sequence is a character of its own (0x110000 + the byte), which EncodeChars writes back as
// that byte, so every text comes back unchanged.
std::u32string DecodeChars(std::string_view utf8);
std::string EncodeChars(std::u32string_view chars);

// Whether a character ends a word: one Windows-1252 holds when its byte is in the set, any other
// when it is neither a letter nor a digit.
bool IsWordBoundary(char32_t c, const DelimiterSet& delimiters);

// FindMarks on characters: the same scan, the same whole-word test with IsWordBoundary; compareMode
// 1 compares by Unicode simple case folding.
MarkScan FindCharMarks(std::u32string_view text, std::u32string_view searchText, int compareMode,
                       bool wholeWord, const DelimiterSet& delimiters);

// ReplaceText and ReplaceWholeWords on characters, with the same rules.
std::u32string ReplaceChars(std::u32string_view text, std::u32string_view find,
                            std::u32string_view replacement, bool caseSensitive);
std::u32string ReplaceWholeWordChars(std::u32string_view text, std::u32string_view find,
                                     std::u32string_view replacement,
                                     const DelimiterSet& delimiters, int compareMode);

}  // namespace trovex::viewer
