// Small text helpers: the last occurrence, a field of a delimited text, counting occurrences.
#pragma once

#include <string>
#include <string_view>

#include "trovex/case_mode.h"

namespace trovex {

// 1-based position of the last occurrence of find in text (exact; overlapping occurrences count),
// 0 when there is none or find is empty.
int LastPos(std::string_view text, std::string_view find);

// The n-th field (from 1) of text split at delimiter (exact). Empty when text holds no delimiter
// at all, when n is out of range, or when the delimiter is empty.
std::string GetField(std::string_view text, std::string_view delimiter, int n);

// Non-overlapping occurrences of find in text, letters compared by caseMode; 0 when text or find
// is empty or text is shorter than find.
int CountOccurrences(std::string_view text, std::string_view find, CaseMode caseMode);

}  // namespace trovex
