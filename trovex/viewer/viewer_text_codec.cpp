// DecodeViewerText and EncodeViewerText: the code page's table, UTF-8 as it is, UTF-16 with its
// lone surrogates kept.
#include "viewer_text_codec.h"

#include <platform/codepage.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

#include <trovex/unicode_text.h>

namespace trovex::viewer {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

void AppendUnit(std::uint32_t unit, bool bigEndian, std::string& out) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

// The three bytes of a lone surrogate as Utf16ToUtf8 wrote it, or no surrogate (0).
std::uint32_t LoneSurrogateAt(std::string_view utf8, std::size_t at) {
  if (at + 3 > utf8.size()) return 0;
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const auto second = static_cast<unsigned char>(utf8[at + 1]);
  const auto third = static_cast<unsigned char>(utf8[at + 2]);
  if (lead != 0xED || second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80) return 0;
  return 0xD000U | ((second & 0x3FU) << 6) | (third & 0x3FU);
}

std::string EncodeUtf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  out.reserve(utf8.size() * 2);
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (const std::uint32_t surrogate = LoneSurrogateAt(utf8, at)) {
      AppendUnit(surrogate, bigEndian, out);
      at += 3;
      continue;
    }
    UChar32 code = 0;
    U8_NEXT(utf8.data(), at, utf8.size(), code);
    // Only an edit cutting a lone surrogate's bytes apart leaves bytes that are no character.
    if (code < 0) code = 0xFFFD;
    if (code > 0xFFFF) {
      AppendUnit(U16_LEAD(code), bigEndian, out);
      AppendUnit(U16_TRAIL(code), bigEndian, out);
    } else {
      AppendUnit(static_cast<std::uint32_t>(code), bigEndian, out);
    }
  }
  return out;
}

}  // namespace

ViewerText DecodeViewerText(std::string_view bytes) {
  ViewerText text;
  text.encoding = DetectTextEncoding(bytes);
  const std::string_view body = bytes.substr(ByteOrderMarkSize(text.encoding));
  switch (text.encoding) {
    case TextEncoding::Windows1252:
      text.utf8 = platform::AnsiToUtf8(body);
      break;
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
      text.utf8 = body;
      break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      text.utf8 = Utf16ToUtf8(body, text.encoding == TextEncoding::Utf16Be);
      if (body.size() % 2 != 0) text.tail.push_back(body.back());
      break;
  }
  return text;
}

bool EncodeViewerText(TextEncoding encoding, std::string_view utf8, std::string_view tail,
                      std::string& bytes) {
  if (encoding == TextEncoding::Windows1252) return platform::Utf8ToAnsi(utf8, bytes);
  // Built by appending: a sum of temporary strings trips a false -Wrestrict of g++ 12 at -O3.
  std::string out;
  switch (encoding) {
    case TextEncoding::Utf8Bom:
      out = kUtf8Mark;
      [[fallthrough]];
    case TextEncoding::Utf8:
      out.append(utf8);
      break;
    case TextEncoding::Utf16Le:
      out = kUtf16LeMark;
      out.append(EncodeUtf16(utf8, false));
      break;
    case TextEncoding::Utf16Be:
      out = kUtf16BeMark;
      out.append(EncodeUtf16(utf8, true));
      break;
    case TextEncoding::Windows1252:
      break;
  }
  out.append(tail);
  bytes = std::move(out);
  return true;
}

}  // namespace trovex::viewer
