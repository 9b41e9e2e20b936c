// Reading RTF source into the document model.
#pragma once

#include <string>
#include <string_view>

#include "trovex/richtext/document.h"

namespace trovex::richtext {

// Reads RTF bytes into document (which is replaced). False, with a message in error, when the
// bytes do not begin with "{\rtf" (leading white space allowed). Anything after that is read as
// far as it goes: a truncated file gives the text up to where it ends, hostile input neither
// crashes nor runs away in time or memory.
bool ReadRtf(std::string_view source, Document& document, std::string& error);

}  // namespace trovex::richtext
