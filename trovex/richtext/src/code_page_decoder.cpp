// Decoding code-page bytes: Windows-1252 here, the other code pages by the platform's converters.
#include "code_page_decoder.h"

#include "platform/codepage.h"

namespace trovex::richtext {
namespace {

// Turns code-page bytes into Unicode characters appended to the caller's string. A charset number
// is mapped to a code page, and Decode picks the path from that: Windows-1252 and symbol bytes go
// one at a time through the platform's table, other pages through a converter that is opened on
// first use and kept for later calls.
constexpr int kSymbolCodePage = 42;

// Gives null for a page without a listed converter, which Converter then leaves closed.
const char* ConverterName(int codePage) {
  switch (codePage) {
    case 437:
      return "CP437";
    case 850:
      return "CP850";
    case 874:
      return "CP874";
    case 932:
      return "CP932";
    case 936:
      return "GBK";
    case 949:
      return "CP949";
    case 950:
      return "BIG5";
    case 1250:
      return "CP1250";
    case 1251:
      return "CP1251";
    case 1253:
      return "CP1253";
    case 1254:
      return "CP1254";
    case 1255:
      return "CP1255";
    case 1256:
      return "CP1256";
    case 1257:
      return "CP1257";
    case 1258:
      return "CP1258";
    case 1361:
      return "JOHAB";
    case 10000:
      return "MACINTOSH";
    default:
      return nullptr;
  }
}

// Yields exactly one character per byte, so the output grows by the length of the input.
void DecodeAnsi(std::string_view bytes, std::u32string& out) {
  for (const char b : bytes) out.push_back(platform::AnsiToUnicode(static_cast<unsigned char>(b)));
}

}  // namespace

// Charsets not listed, such as 0, take the document's own code page: charset 204 gives 1251
// whatever ansiCodePage is, while charset 0 with 1252 gives 1252.
int CodePageOfCharset(int charset, int ansiCodePage) {
  switch (charset) {
    case 2:
      return kSymbolCodePage;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
    case 255:
      return 437;
    default:
      return ansiCodePage;
  }
}

// Tells whether byte opens a two-byte character; the byte after it isn't examined. Single-byte
// pages have no lead bytes and get false.
bool IsLeadByte(int codePage, unsigned char byte) {
  switch (codePage) {
    case 932:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
      return byte >= 0x81 && byte <= 0xFE;
    case 1361:
      return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) ||
             (byte >= 0xE0 && byte <= 0xF9);
    default:
      return false;
  }
}

platform::CodePageConverter* CodePageDecoder::Converter(int codePage) {
  // The entry is added even if opening fails later, so a page that can't be converted is tried
  // once and not again for each piece of text.
  const auto [found, added] = converters_.try_emplace(codePage);
  if (added) {
    // A code page this system cannot convert stays closed: its bytes go through Windows-1252.
    const char* name = ConverterName(codePage);
    std::error_code error;
    if (name) found->second.Open(name, error);
  }
  // Null tells Decode to fall back; otherwise the pointer refers to the entry held in converters_,
  // which keeps ownership.
  return found->second.IsOpen() ? &found->second : nullptr;
}

void CodePageDecoder::Decode(std::string_view bytes, int codePage, std::u32string& out) {
  // Checked first, so these two pages never get an entry in converters_.
  if (codePage == 1252 || codePage == kSymbolCodePage) return DecodeAnsi(bytes, out);
  platform::CodePageConverter* converter = Converter(codePage);
  if (!converter) return DecodeAnsi(bytes, out);
  converter->Convert(bytes, out);
}

}  // namespace trovex::richtext
