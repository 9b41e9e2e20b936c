#include "trovex/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace trovex {
namespace {

struct Case {
  const char* name;
  std::string bytes;
  TextEncoding expected;
};

TEST(DetectTextEncoding, DecidesFromMarkThenFromValidMultiByteUtf8) {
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

}  // namespace
}  // namespace trovex
