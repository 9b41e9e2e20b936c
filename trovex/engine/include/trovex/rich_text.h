// The rich-text rule, the boundary set of a file, and the search text in rich-text source form.
#pragma once

#include <string>
#include <string_view>

#include "trovex/delimiters.h"

namespace trovex {

// A file counts as rich text when its full path contains ".rtf" anywhere, in any case — also a
// plain file inside a folder whose name contains ".rtf".
bool IsRichTextPath(std::string_view path);

// RtfDelimiters for a rich-text path, PlainDelimiters otherwise.
const DelimiterSet& DelimitersFor(std::string_view path);

// The text with every umlaut and ß written as its rich-text escape (RtfEscapes, compared without
// regard to case, so both cases of a letter take the escape of its first pair).
std::string RtfSearchText(std::string_view searchText);

}  // namespace trovex
