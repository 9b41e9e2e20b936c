// The boundary sets, the whole-word test, the rich-text rule and RtfSearchText.
#include "trovex/rich_text.h"

#include <gtest/gtest.h>

#include "trovex/delimiters.h"
#include "trovex/whole_word.h"

namespace trovex {
namespace {

TEST(DelimitersTest, HoldTheirCharactersInTableOrder) {
  EXPECT_EQ(PlainDelimiters.Chars(), ".:'+-\t\"/\\,;%&$=()[]{} \r\n");
  EXPECT_EQ(PlainDelimiters.Chars().size(), 24u);
  EXPECT_EQ(RtfDelimiters.Chars(), ".:+-\t\"/,;%&$=()[]{} \r\n");
  EXPECT_EQ(RtfDelimiters.Chars().size(), 22u);
  for (const char c : PlainDelimiters.Chars()) EXPECT_TRUE(PlainDelimiters.Contains(c));
  // Apostrophe and backslash begin rich-text escapes, so they end no word there.
  EXPECT_FALSE(RtfDelimiters.Contains('\''));
  EXPECT_FALSE(RtfDelimiters.Contains('\\'));
  EXPECT_FALSE(PlainDelimiters.Contains('_'));
  EXPECT_FALSE(PlainDelimiters.Contains('\0'));
}

TEST(WholeWordTest, NeedsABoundaryOnBothSides) {
  struct Case {
    std::string text;
    std::size_t pos;
    bool expected;
  };
  const Case cases[] = {
      {"abc def", 1, true},  // at the start: only the character after counts
      {"(abc)", 2, true},     {"xabc abc", 2, false},  // a letter before
      {"abcx ", 1, false},                             // a letter after
      {"x abc", 3, false},                             // ends the text: no character after
      {"x abc\r\n", 3, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWholeWord(c.text, c.pos, 3, PlainDelimiters), c.expected) << c.text;
  EXPECT_TRUE(IsWholeWord("'abc'", 2, 3, PlainDelimiters));
  EXPECT_FALSE(IsWholeWord("'abc'", 2, 3, RtfDelimiters));
}

TEST(RichTextTest, PathsContainingDotRtfAnywhereAreRichText) {
  struct Case {
    std::string path;
    bool rich;
  };
  const Case cases[] = {
      {"C:\\docs\\letter.rtf", true},  {"C:\\docs\\LETTER.RTF", true},
      {"C:\\docs\\letter.rtf_", true}, {"C:\\old.rtf_backup\\notes.txt", true},
      {"C:\\docs\\letter.txt", false}, {"C:\\docs\\rtf.txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRichTextPath(c.path), c.rich) << c.path;
    EXPECT_EQ(&DelimitersFor(c.path), c.rich ? &RtfDelimiters : &PlainDelimiters) << c.path;
  }
}

TEST(RichTextTest, RtfSearchTextWritesUmlautsAsTheEscapeOfTheirFirstPair) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"Gr\xF6\xDF"
       "e",
       "Gr\\'f6\\'dfe"},    // Größe
      {"\xD6l", "\\'f6l"},  // Öl
      {"\xF6l", "\\'f6l"},  // öl: the small letter takes the same escape
      {"\xC4\xE4", "\\'e4\\'e4"},
      {"\xDC\xFC", "\\'fc\\'fc"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(RtfSearchText(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace trovex
