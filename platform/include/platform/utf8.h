// UTF-8 encoding and decoding of single characters.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends code (at most U+10FFFF) in UTF-8; a lone surrogate too, in three bytes, so that UTF-16
// with unpaired surrogates survives its way through UTF-8.
void AppendUtf8(char32_t code, std::string& out);

// Decodes the sequence at text[at] and moves at past it; false on a malformed, cut-off or
// overlong sequence or a surrogate.
bool DecodeUtf8(std::string_view text, std::size_t& at, char32_t& code);

}  // namespace platform
