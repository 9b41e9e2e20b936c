// The Windows-1252 case tables and the conversion to and from UTF-8.
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Pins down the Windows-1252 byte functions: case mapping first on chosen pairs and then over the
// full byte range, then conversion to UTF-8 and back. The strict conversion refuses a text as a
// whole, while the lossy one puts a question mark in place of what does not fit.
TEST(CodePage, CasePairs) {
  struct Pair {
    unsigned char upper, lower;
  };
  const Pair pairs[] = {
      {'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xC4, 0xE4}, {0xD6, 0xF6}, {0xD8, 0xF8},
      {0xDE, 0xFE}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(static_cast<int>(pair.upper));
    EXPECT_EQ(LowerAnsi(pair.upper), pair.lower);
    EXPECT_EQ(LowerAnsi(pair.lower), pair.lower);
    EXPECT_EQ(UpperAnsi(pair.lower), pair.upper);
    EXPECT_EQ(UpperAnsi(pair.upper), pair.upper);
    EXPECT_TRUE(SameLetterAnsi(pair.upper, pair.lower));
  }
}

TEST(CodePage, BytesWithoutCasePartnerStayAsTheyAre) {
  // multiplication and division signs, sharp s, digits, signs, the undefined 0x81
  const unsigned char unchanged[] = {0xD7, 0xF7, 0xDF, 0xB5, '0', '@', '[', '`', '{', 0x81, 0};
  for (const unsigned char c : unchanged) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(LowerAnsi(c), c);
    EXPECT_EQ(UpperAnsi(c), c);
  }
  EXPECT_FALSE(SameLetterAnsi(0xD7, 0xF7));
}

TEST(CodePage, CaseMappingIsConsistentForAllBytes) {
  // The counter is an int since an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_EQ(LowerAnsi(UpperAnsi(LowerAnsi(byte))), LowerAnsi(byte)) << c;
    EXPECT_EQ(UpperAnsi(LowerAnsi(UpperAnsi(byte))), UpperAnsi(byte)) << c;
  }
  EXPECT_EQ(ToUpperAnsi("gr\xF6\xDF"
                        "e \x9A"),
            "GR\xD6\xDF"
            "E \x8A");
  // 0xFF is lower case already and stays; its upper-case partner is 0x9F, not the 0xDF that
  // subtracting 0x20 would give.
  EXPECT_EQ(ToLowerAnsi("\xC4RGER \xFF"), "\xE4rger \xFF");
}

TEST(CodePage, UnicodeOfSpecialBytes) {
  EXPECT_EQ(AnsiToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(AnsiToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(AnsiToUnicode(0x81), U'\u0081');
  EXPECT_EQ(AnsiToUnicode(0xE4), U'\u00E4');
  EXPECT_EQ(AnsiToUtf8("\x80 \xE4"), "\xE2\x82\xAC \xC3\xA4");
}

TEST(CodePage, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::string back;
  // An undefined byte such as 0x81 survives because it maps to the code point of equal value,
  // U+0081.
  ASSERT_TRUE(Utf8ToAnsi(AnsiToUtf8(all), back));
  EXPECT_EQ(back, all);
}

TEST(CodePage, Utf8ThatDoesNotFitIsRefused) {
  const char* refused[] = {
      "\xC4\x80",          // U+0100, not in the code page
      "\xE2\x82",          // cut-off sequence
      "\xC0\xA4",          // overlong
      "\xED\xA0\x80",      // surrogate
      "\xF0\x9F\x98\x80",  // outside the basic plane
      "\xFF",
  };
  for (const char* text : refused) {
    // Filled beforehand so that a partial result written before the refusal would show.
    std::string ansi = "unchanged";
    EXPECT_FALSE(Utf8ToAnsi(text, ansi)) << text;
    EXPECT_EQ(ansi, "unchanged");
  }
}

TEST(CodePage, LossyConversionMarksEachCharacterThatDoesNotFit) {
  // U+1F600 is one char32_t, so it gives one mark, not one per UTF-16 half or UTF-8 byte.
  EXPECT_EQ(UnicodeToAnsiLossy(U"\u00e4\u20ac\u0100x\U0001F600\uFFFD"), "\xE4\x80?x??");
  EXPECT_EQ(UnicodeToAnsiLossy(U""), "");
}

}  // namespace
}  // namespace platform
