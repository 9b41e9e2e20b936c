// LowerName, SameName and NameBefore, on the characters of UTF-8 names.
#include <locale.h>
#include <wctype.h>

#include "name_folding.h"
#include "platform/codepage.h"
#include "platform/names.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// The case tables of every character, whatever locale the program runs in.
locale_t UnicodeCase() {
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

}  // namespace

char32_t FoldCharacter(char32_t code) {
  if (code < 0x80) return code >= 'A' && code <= 'Z' ? code + 32 : code;
  if (code >= kStrayByte) return code;
  if (const locale_t locale = UnicodeCase(); locale != locale_t{}) {
    return static_cast<char32_t>(::towlower_l(static_cast<wint_t>(code), locale));
  }
  // Without the Unicode tables, the letters of the code page at least.
  std::string utf8;
  std::string ansi;
  AppendUtf8(code, utf8);
  if (!Utf8ToAnsi(utf8, ansi) || ansi.size() != 1) return code;
  return AnsiToUnicode(LowerAnsi(static_cast<unsigned char>(ansi[0])));
}

std::vector<char32_t> NameCharacters(std::string_view name, bool fold) {
  std::vector<char32_t> characters;
  characters.reserve(name.size());
  std::size_t at = 0;
  while (at < name.size()) {
    char32_t code = 0;
    if (!DecodeUtf8(name, at, code)) code = kStrayByte + static_cast<unsigned char>(name[at++]);
    characters.push_back(fold ? FoldCharacter(code) : code);
  }
  return characters;
}

std::string LowerName(std::string_view name) {
  std::string lower;
  lower.reserve(name.size());
  std::size_t at = 0;
  while (at < name.size()) {
    const std::size_t start = at;
    char32_t code = 0;
    if (DecodeUtf8(name, at, code)) {
      AppendUtf8(FoldCharacter(code), lower);
    } else {
      lower += name[start];
      at = start + 1;
    }
  }
  return lower;
}

bool SameName(std::string_view a, std::string_view b) {
  return NameCharacters(a, true) == NameCharacters(b, true);
}

bool NameBefore(std::string_view a, std::string_view b) {
  // UTF-8 bytes sort as their characters do.
  const std::string lowerA = LowerName(a);
  const std::string lowerB = LowerName(b);
  return lowerA != lowerB ? lowerA < lowerB : a < b;
}

}  // namespace platform
