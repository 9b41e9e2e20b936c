// Writing the document model as RTF source.
#pragma once

#include <string>

#include "trovex/richtext/document.h"

namespace trovex::richtext {

// A complete RTF document: \ansi\ansicpg1252, the font and colour tables (the ones read, so that
// kept source still finds its fonts and colours, plus what the formats add), the kept preamble,
// then the text with its formats and the kept anchors at their places. Bytes 0x80-0xFF as \'hh,
// characters outside Windows-1252 as \uN with a "?" fallback, paragraph ends as \par.
std::string WriteRtf(const Document& document);

}  // namespace trovex::richtext
