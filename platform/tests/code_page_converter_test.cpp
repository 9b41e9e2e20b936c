// Conversion from the code pages of rich-text fonts, undefined and cut-off bytes included.
#include "platform/code_page_converter.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Turns code page bytes into UTF-32 text and puts a question mark where a byte has no character.
// This helper opens a new converter for one text, so no half-read character can pass from one case
// into the next; tests that need two texts or a failed Open use a converter of their own.
std::u32string Converted(std::string_view name, std::string_view bytes) {
  CodePageConverter converter;
  std::error_code error;
  EXPECT_TRUE(converter.Open(name, error)) << name << ": " << error.message();
  std::u32string out;
  converter.Convert(bytes, out);
  return out;
}

TEST(CodePageConverter, ConvertsAndMarksWhatTheCodePageLacks) {
  // The literals break off before B because a hex escape takes in every hex digit that follows:
  // \xa0B would be one escape.
  const struct {
    std::string_view name, bytes;
    std::u32string chars;
  } cases[] = {
      {"CP932",
       "A\x82\xa0"
       "B",
       U"A\u3042B"},              // a two-byte character
      {"CP932", "A\x82", U"A?"},  // cut off after its lead byte
      {"CP1253",
       "A\xaa"
       "B",
       U"A?B"},  // undefined in the code page
      {"CP1251", "\xc0\xff", U"\u0410\u044f"},
      {"CP1251", "", U""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Converted(c.name, c.bytes), c.chars) << c.name << " " << c.bytes;
  }
}

TEST(CodePageConverter, ConvertsTextLongerThanOneBufferFull) {
  std::string bytes;
  for (int k = 0; k < 1000; ++k) bytes += "\x82\xa0";
  EXPECT_EQ(Converted("CP932", bytes), std::u32string(1000, U'\u3042'));
}

TEST(CodePageConverter, ACutOffCharacterIsNotFinishedByTheNextText) {
  CodePageConverter converter;
  std::error_code error;
  ASSERT_TRUE(converter.Open("CP932", error));
  std::u32string out;
  // Both calls append to the same string. Were the lead byte kept for the second call, the two
  // would join to U+3042.
  converter.Convert("\x82", out);
  converter.Convert("\xa0", out);
  EXPECT_EQ(out, U"??");
}

TEST(CodePageConverter, UnknownCodePageStaysClosed) {
  CodePageConverter converter;
  std::error_code error;
  EXPECT_FALSE(converter.Open("NO-SUCH-CODE-PAGE", error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(converter.IsOpen());
  std::u32string out;
  converter.Convert("abc", out);
  EXPECT_EQ(out, U"");
}

}  // namespace
}  // namespace platform
