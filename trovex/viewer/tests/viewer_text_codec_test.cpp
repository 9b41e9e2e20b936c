// A file's bytes to the viewer's text and back, in each encoding.
#include "viewer_text_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "workbench_testing/utf16_bytes.h"

namespace trovex::viewer {
namespace {

using workbench::testing::Utf16Bytes;

// "Größe" CR LF "Привет" NUL LF, an emoji as a surrogate pair, no final line end.
constexpr std::u16string_view kUnits =
    u"Gr\u00F6\u00DFe\r\n\u041F\u0440\u0438\u0432\u0435\u0442\0\n\xD83D\xDE00!";
// The same characters as kUnits in UTF-8, so one expected text serves the UTF-8 and UTF-16 cases
// built from them.
constexpr std::string_view kUtf8 =
    "Gr\xC3\xB6\xC3\x9F"
    "e\r\n\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\0\n\xF0\x9F\x98\x80!";

// Each case goes through both directions: the bytes must give the expected encoding and text, and
// that result must give the same bytes again. The byte order mark is not part of the shown text;
// the encoding alone brings it back.
TEST(ViewerTextCodec, DecodesEachEncodingAndWritesEveryByteBack) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string shown;
  };
  const std::string utf8(kUtf8);
  const std::u16string_view units(kUnits.data(), kUnits.size());
  // C3 A4 would be a valid UTF-8 pair, but the stray bytes before it make the whole file
  // Windows-1252, so it shows as two characters. After a UTF-8 mark, invalid bytes do not change
  // the encoding and are kept as they are. A surrogate without its partner is shown as the three
  // bytes ED A0 80 or ED B0 80.
  const Case cases[] = {
      {"UTF-8", utf8, TextEncoding::Utf8, utf8},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8, TextEncoding::Utf8Bom, utf8},
      {"UTF-16 LE", "\xFF\xFE" + Utf16Bytes(units, false), TextEncoding::Utf16Le, utf8},
      {"UTF-16 BE", "\xFE\xFF" + Utf16Bytes(units, true), TextEncoding::Utf16Be, utf8},
      {"invalid UTF-8 holding Windows-1252 umlauts stays Windows-1252",
       "Gr\xF6\xDF"
       "e \xC3\xA4\x80",
       TextEncoding::Windows1252,
       "Gr\xC3\xB6\xC3\x9F"
       "e \xC3\x83\xC2\xA4\xE2\x82\xAC"},
      {"a lone surrogate, a swapped pair and an odd last byte of UTF-16 LE",
       "\xFF\xFE" + Utf16Bytes(u"a\xD800z\xDC00\xD800", false) + "\x41", TextEncoding::Utf16Le,
       "a\xED\xA0\x80z\xED\xB0\x80\xED\xA0\x80"},
      {"a UTF-16 BE mark alone", "\xFE\xFF", TextEncoding::Utf16Be, ""},
      {"invalid bytes after a UTF-8 mark", "\xEF\xBB\xBF\xFF\xC3", TextEncoding::Utf8Bom,
       "\xFF\xC3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewerText text = DecodeViewerText(c.bytes);
    EXPECT_EQ(text.encoding, c.encoding);
    EXPECT_EQ(text.utf8, c.shown);
    std::string bytes;
    // The tail carries what the text cannot show, such as the odd last byte 41 of the UTF-16 LE
    // case; without it the file would come back one byte short.
    ASSERT_TRUE(EncodeViewerText(text.encoding, text.utf8, text.tail, bytes));
    EXPECT_EQ(bytes, c.bytes);
  }
}

TEST(ViewerTextCodec, WritesEditedTextInTheFilesEncoding) {
  const std::string cyrillic = "\xD0\x96";  // Ж
  std::string bytes;
  ASSERT_TRUE(EncodeViewerText(TextEncoding::Utf16Be, "a" + cyrillic, "", bytes));
  // The mark, then 00 61 and 04 16 with the high byte first. The length is given because the third
  // byte is NUL.
  EXPECT_EQ(bytes, std::string("\xFE\xFF\0a\x04\x16", 6));
  ASSERT_TRUE(EncodeViewerText(TextEncoding::Utf8Bom, cyrillic, "", bytes));
  EXPECT_EQ(bytes, "\xEF\xBB\xBF" + cyrillic);

  // Filled beforehand to show that a refused conversion leaves the output as it was.
  bytes = "kept";
  EXPECT_FALSE(EncodeViewerText(TextEncoding::Windows1252, cyrillic, "", bytes))
      << "a Windows-1252 file never gets a character it cannot hold";
  EXPECT_EQ(bytes, "kept");
}

}  // namespace
}  // namespace trovex::viewer
