/*
 * Checks how the encoding of a text is decided from its bytes, first with a table of hand-picked
 * inputs and then against a slow reference. The table covers byte order marks, valid multi-byte
 * UTF-8 and malformed sequences. The random test glues pieces into texts and compares
 * DetectTextEncoding with DecidedSlowly, which decodes one character at a time. Because the
 * reference knows no marks, texts that start with one are left out there and covered by the table
 * alone.
 */
#include "trovex/text_encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "trovex/unicode_text.h"

namespace trovex {
namespace {

struct Case {
  const char* name;
  // A std::string, since the UTF-16 rows contain zero bytes. Those rows pass their length of 6, as
  // a plain literal would end at the first zero.
  std::string bytes;
  TextEncoding expected;
};

TEST(DetectTextEncoding, DecidesFromMarkThenFromValidMultiByteUtf8) {
  // Some literals are split before an "e" because a hex escape takes in every hex digit that
  // follows: "\x9Fe" would be read as one escape.
  const Case cases[] = {
      {"empty", "", TextEncoding::Windows1252},
      {"plain ASCII stays Windows-1252", "size = 1;\r\n", TextEncoding::Windows1252},
      {"UTF-8 umlauts",
       "Gr\xC3\xB6\xC3\x9F"
       "e\n",
       TextEncoding::Utf8},
      {"UTF-8 Cyrillic past the first word", "0123456789 \xD0\xBF\xD1\x80\xD0\xB8",
       TextEncoding::Utf8},
      {"UTF-8 four-byte", "a\xF0\x9F\x98\x80", TextEncoding::Utf8},
      {"UTF-8 mark", "\xEF\xBB\xBFplain", TextEncoding::Utf8Bom},
      {"UTF-16 LE mark", std::string("\xFF\xFEG\0r\0", 6), TextEncoding::Utf16Le},
      {"UTF-16 BE mark", std::string("\xFE\xFF\0G\0r", 6), TextEncoding::Utf16Be},
      {"Windows-1252 umlauts",
       "Gr\xF6\xDF"
       "e",
       TextEncoding::Windows1252},
      {"valid UTF-8 then one Windows-1252 byte",
       "Gr\xC3\xB6\xC3\x9F"
       "e \xE4",
       TextEncoding::Windows1252},
      {"cut-off sequence at the end", "Gr\xC3", TextEncoding::Windows1252},
      {"overlong form", "\xC0\xAF", TextEncoding::Windows1252},
      {"overlong three-byte form", "\xE0\x80\xAF", TextEncoding::Windows1252},
      {"surrogate", "\xED\xA0\x80", TextEncoding::Windows1252},
      {"past U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Windows1252},
      {"lone continuation byte", "a\x80z", TextEncoding::Windows1252},
      {"Windows-1252 quotes that look like a lead", "\x93quoted\x94", TextEncoding::Windows1252},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectTextEncoding(c.bytes), c.expected) << c.name;
  }
}

TEST(DetectTextEncoding, MarkSizes) {
  EXPECT_EQ(ByteOrderMarkSize(TextEncoding::Utf8Bom), 3u);
  EXPECT_EQ(ByteOrderMarkSize(TextEncoding::Utf16Le), 2u);
  EXPECT_EQ(ByteOrderMarkSize(TextEncoding::Utf16Be), 2u);
  EXPECT_EQ(ByteOrderMarkSize(TextEncoding::Utf8), 0u);
  EXPECT_EQ(ByteOrderMarkSize(TextEncoding::Windows1252), 0u);
}

// The decision one character at a time: no byte of no character, no surrogate.
TextEncoding DecidedSlowly(std::string_view bytes) {
  bool multiByte = false;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = 0;
    const char32_t c = DecodeAt(bytes, at, length);
    // One bad character settles the answer at once, however much valid UTF-8 came before it.
    if (c >= kNoCharacter || (c >= 0xD800 && c <= 0xDFFF)) return TextEncoding::Windows1252;
    multiByte = multiByte || length > 1;
    at += length;
  }
  // Pure ASCII reads the same in both encodings and is reported as Windows-1252, so Utf8 needs at
  // least one character of two or more bytes.
  return multiByte ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

// Long runs of ASCII and two-byte characters go sixteen bytes at a time: whatever breaks a run,
// anywhere in or across those blocks, decides as the slow walk does.
TEST(DetectTextEncoding, AgreesWithACharacterWalkOnRandomTexts) {
  // The order matters: the first six pieces are ASCII or valid pairs, and the choice below relies
  // on that. The run of 70 covers at least three whole sixteen-byte blocks wherever it starts.
  const std::vector<std::string> pieces = {"a",
                                           "bc",
                                           std::string(70, 'x'),
                                           "\n",
                                           "\xC3\xB6",
                                           "\xD0\x94",
                                           "\xDF\xBF",
                                           "\xE2\x82\xAC",
                                           "\xF0\x9F\x98\x80",
                                           "\xC3",
                                           "\xB6",
                                           "\xC0\x80",
                                           "\xED\xA0\x80",
                                           "\xF6",
                                           "\xFF"};
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const std::size_t count = random() % 60;
    // Mostly ASCII (long runs too) and pairs, now and then anything.
    for (std::size_t i = 0; i < count; ++i) {
      // Seven times in eight the piece comes from the first six. Otherwise it comes from the whole
      // list, including cut-off, overlong and surrogate sequences.
      text += pieces[random() % 8 == 0 ? random() % pieces.size() : random() % 6];
    }
    if (text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") ||
        text.starts_with("\xFE\xFF"))
      continue;
    EXPECT_EQ(DetectTextEncoding(text), DecidedSlowly(text)) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace trovex
