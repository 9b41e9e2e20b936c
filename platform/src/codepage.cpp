// Windows-1252: the case tables of all 256 bytes and the conversion to and from Unicode.
#include "platform/codepage.h"

#include <array>

#include "platform/utf8.h"

namespace platform {
namespace {

// Unicode of the bytes 0x80-0x9F; the five bytes the code page leaves undefined map to the C1
// control of the same number, so that every byte survives a round trip.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

struct CaseTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
};

constexpr CaseTables MakeCaseTables() {
  CaseTables tables;
  for (int c = 0; c < 256; ++c) {
    tables.lower[c] = static_cast<unsigned char>(c);
    tables.upper[c] = static_cast<unsigned char>(c);
  }
  auto pair = [&tables](int upperByte, int lowerByte) {
    tables.lower[upperByte] = static_cast<unsigned char>(lowerByte);
    tables.upper[lowerByte] = static_cast<unsigned char>(upperByte);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) pair(c, c + 32);  // the multiplication sign has no lower case
  }
  pair(0x8A, 0x9A);  // S with caron
  pair(0x8C, 0x9C);  // OE ligature
  pair(0x8E, 0x9E);  // Z with caron
  pair(0x9F, 0xFF);  // Y with diaeresis
  return tables;
}

constexpr CaseTables kCase = MakeCaseTables();

}  // namespace

bool UnicodeToAnsi(char32_t code, unsigned char& byte) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
    byte = static_cast<unsigned char>(code);
    return true;
  }
  for (int k = 0; k < 32; ++k) {
    if (kHighControls[k] == code) {
      byte = static_cast<unsigned char>(0x80 + k);
      return true;
    }
  }
  return false;
}

unsigned char LowerAnsi(unsigned char c) {
  return kCase.lower[c];
}
unsigned char UpperAnsi(unsigned char c) {
  return kCase.upper[c];
}

std::string ToLowerAnsi(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]);
  return out;
}

std::string ToUpperAnsi(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]);
  return out;
}

char32_t AnsiToUnicode(unsigned char c) {
  return c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : static_cast<char32_t>(c);
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (const char c : ansi) AppendUtf8(AnsiToUnicode(static_cast<unsigned char>(c)), out);
  return out;
}

std::string UnicodeToAnsiLossy(std::u32string_view text) {
  std::string ansi;
  ansi.reserve(text.size());
  for (const char32_t code : text) {
    unsigned char byte = 0;
    if (!UnicodeToAnsi(code, byte)) byte = '?';
    ansi += static_cast<char>(byte);
  }
  return ansi;
}

bool Utf8ToAnsi(std::string_view utf8, std::string& ansi) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t code = 0;
    unsigned char byte = 0;
    if (!DecodeUtf8(utf8, i, code) || !UnicodeToAnsi(code, byte)) return false;
    out += static_cast<char>(byte);
  }
  ansi = std::move(out);
  return true;
}

}  // namespace platform
