// UTF-8 decoding, ICU's case folding and letter classes, and the UTF-16 conversion.
#include "trovex/unicode_text.h"

#include <platform/codepage.h>
#include <platform/utf8.h>
#include <unicode/uchar.h>

#include "trovex/delimiters.h"

namespace trovex {
namespace {

// Reads UTF-8 one character at a time in either direction. A byte that does not decode becomes
// kNoCharacter plus its value with length 1, so a walk over broken text still moves on, and
// folding, the delimiter test and the UTF-16 conversion check for such values before treating them
// as characters.
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

// at must lie inside the text.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t size = 0;
  char32_t character = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    character = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    character = lead & 0x07;
  } else {
    return kNoCharacter + lead;
  }
  // A sequence cut off by the end of the text gives up only its lead byte; the bytes after it are
  // decoded in their own turn.
  if (text.size() - at < size) return kNoCharacter + lead;
  for (std::size_t i = 1; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return kNoCharacter + lead;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    character = (character << 6) | (byte & 0x3F);
  }
  // Overlong forms and values past U+10FFFF are no characters.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below the 0x800 a three-byte form must reach, so it is refused.
  if (character < kSmallest[size] || character > 0x10FFFF) return kNoCharacter + lead;
  length = size;
  return character;
}

// Needs end above 0. It backs over at most three continuation bytes, then decodes forwards from
// there.
char32_t DecodeBefore(std::string_view text, std::size_t end, std::size_t& length) {
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && IsContinuation(static_cast<unsigned char>(text[start])))
    --start;
  const char32_t character = DecodeAt(text, start, length);
  // The character counts only if it ends exactly at end. In "A" followed by a stray 80, decoding
  // from A stops one byte short, so the 80 is returned alone.
  if (start + length == end) return character;
  length = 1;
  return kNoCharacter + static_cast<unsigned char>(text[end - 1]);
}

char32_t FoldCase(char32_t character) {
  if (character < 0x80) {
    return character >= 'A' && character <= 'Z' ? character + ('a' - 'A') : character;
  }
  if (character >= kNoCharacter) return character;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(character), U_FOLD_CASE_DEFAULT));
}

bool IsWordDelimiter(char32_t character, const DelimiterSet& delimiters) {
  if (character >= kNoCharacter) return true;
  unsigned char byte = 0;
  // The delimiter set works on single bytes, so it decides only for characters the ANSI code page
  // has; ICU's letter and digit classes decide for the rest.
  if (platform::UnicodeToAnsi(character, byte)) return delimiters.Contains(static_cast<char>(byte));
  return !u_isalnum(static_cast<UChar32>(character));
}

bool IsWordDelimiter(char32_t character) {
  return IsWordDelimiter(character, PlainDelimiters);
}

bool IsWholeWordUtf8(std::string_view text, std::size_t pos, std::size_t length) {
  std::size_t size = 0;
  // DecodeBefore needs a byte before pos, so the start of the text is accepted without calling it.
  if (pos > 0 && !IsWordDelimiter(DecodeBefore(text, pos, size))) return false;
  const std::size_t after = pos + length;
  return after < text.size() && IsWordDelimiter(DecodeAt(text, after, size));
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  const auto unitAt = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  std::string text;
  text.reserve(bytes.size());
  // An odd last byte is no full unit and is dropped.
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    char32_t unit = unitAt(2 * i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const char32_t low = unitAt(2 * i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra step of i then
        // passes the low half.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    platform::AppendUtf8(unit, text);
  }
  return text;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
  std::string bytes;
  // An upper bound: a single byte becomes one two-byte unit, and longer sequences take no more
  // bytes than they had.
  bytes.reserve(text.size() * 2);
  const auto appendUnit = [&](char32_t unit) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    char32_t c = DecodeAt(text, at, length);
    // Only text that came from UTF-16 goes back; a stray byte would have no form there.
    if (c >= kNoCharacter) c = 0xFFFD;
    if (c >= 0x10000) {
      // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits give D83D and lower
      // ten DE00.
      appendUnit(0xD800 + ((c - 0x10000) >> 10));
      appendUnit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      appendUnit(c);
    }
    at += length;
  }
  return bytes;
}

}  // namespace trovex
