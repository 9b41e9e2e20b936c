// Characters of UTF-8 text: decoding, case folding, word boundaries, and the UTF-16 form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "trovex/delimiters.h"

namespace trovex {

// A byte that starts no valid sequence decodes as kNoCharacter + the byte: it equals no character
// and no other such byte.
inline constexpr char32_t kNoCharacter = 0x110000;

// The character starting at text[at] (at < text.size()) and the number of its bytes. Surrogate
// code points in three bytes are characters too, so UTF-16 with unpaired surrogates survives its
// way through UTF-8 (see Utf16ToUtf8).
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length);

// The character ending right before text[end] (end > 0) and the number of its bytes.
char32_t DecodeBefore(std::string_view text, std::size_t end, std::size_t& length);

// The character's simple case folding (Ö and ö give ö, Д and д give д).
char32_t FoldCase(char32_t character);

// A character Windows-1252 can hold bounds a word exactly when its byte is in the delimiter set
// (PlainDelimiters unless given); any other character when it is neither a letter nor a digit.
bool IsWordDelimiter(char32_t character, const DelimiterSet& delimiters);
bool IsWordDelimiter(char32_t character);

// Whether the occurrence of `length` bytes at the 0-based byte offset `pos` of UTF-8 text stands as
// a whole word: the character before it is a delimiter (or it starts the text), and a character
// follows it that is one. An occurrence that ends the text is no whole word.
bool IsWholeWordUtf8(std::string_view text, std::size_t pos, std::size_t length);

// UTF-16 bytes (little or big endian, without the byte-order mark) as UTF-8; an unpaired
// surrogate becomes its three-byte form and a last odd byte is left out, so Utf8ToUtf16 gives
// back every pair of bytes it was given.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
std::string Utf8ToUtf16(std::string_view text, bool bigEndian);

}  // namespace trovex
