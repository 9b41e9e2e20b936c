// The search on characters of UTF-8 and UTF-16 files: marks, case folding, whole words, replacing.
#include "char_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <trovex/app_state.h>

namespace trovex::viewer {
namespace {

// Checks the search on texts held as one char32_t per character, so the expected positions count
// characters and not UTF-8 bytes. Texts are written as escaped UTF-8, decoded, searched or
// replaced in that form, and the replaced ones are encoded back for comparison. The tables name
// their cases, and SCOPED_TRACE puts that name on a failure inside the loop.
std::u32string Chars(std::string_view utf8) {
  return DecodeChars(utf8);
}

TEST(CharSearch, DecodesCharactersAsTheControlCountsThemAndEncodesEveryByteBack) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u32string chars;
  };
  // The byte FF becomes 0x110000 + 0xFF = 0x1100FF, above the last code point 0x10FFFF, so it can
  // never be mistaken for a real character. In the same text C3 is a lead byte without its second
  // byte: it stands alone, and the z behind it is still read as z. The case with a NUL gives its
  // length, since a plain literal would end there.
  const Case cases[] = {
      {"letters of several scripts", "a\xC3\xB6\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80",
       U"a\u00F6\u0416\u20AC\U0001F600"},
      {"CR LF and NUL are characters", std::string("\r\n\0", 3), std::u32string(U"\r\n\0", 3)},
      {"a byte that starts no character is one of its own",
       "a\xFF\xC3z",
       {U'a', 0x1100FF, 0x1100C3, U'z'}},
      {"a surrogate's three bytes are three", "\xED\xA0\x80", {0x1100ED, 0x1100A0, 0x110080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeChars(c.utf8), c.chars);
    EXPECT_EQ(EncodeChars(c.chars), c.utf8);
  }
}

TEST(CharSearch, MarksCountCharactersAndFoldCase) {
  struct Case {
    const char* name;
    std::string text, search;
    CaseMode caseMode;
    bool wholeWord;
    std::vector<std::size_t> starts;
  };
  // In the first case the second mark starts at character 13, which is byte 16, because the
  // umlauts and sharp s before it take two bytes. GROSSE in capitals is no match: folding goes
  // character by character, so one sharp s never equals two S. In the case "the scan resumes one
  // past a mark", the mark covers characters 0 and 1 and the scan goes on at 3, so the occurrence
  // at 2 is passed over.
  const Case cases[] = {
      {"positions in characters, not bytes",
       "Gr\xC3\xB6\xC3\x9F"
       "e GR\xC3\x96SSE gr\xC3\xB6\xC3\x9F"
       "e",
       "gr\xC3\xB6\xC3\x9F"
       "e",
       CaseMode::IgnoreCase,
       false,
       {0, 13}},
      {"Cyrillic folds",
       "\xD0\x9F\xD1\x80\xD0\xB8 \xD0\xBF\xD1\x80\xD0\xB8 \xD0\x9F\xD0\xA0\xD0\x98",
       "\xD0\xBF\xD1\x80\xD0\xB8",
       CaseMode::IgnoreCase,
       false,
       {0, 4, 8}},
      {"exact comparison keeps case",
       "\xD0\x9F\xD1\x80\xD0\xB8 \xD0\xBF\xD1\x80\xD0\xB8 \xD0\x9F\xD0\xA0\xD0\x98",
       "\xD0\xBF\xD1\x80\xD0\xB8",
       CaseMode::Exact,
       false,
       {4}},
      {"the scan resumes one past a mark",
       "\xD0\xB4\xD0\xB0\xD0\xB4\xD0\xB0",
       "\xD0\xB4\xD0\xB0",
       CaseMode::IgnoreCase,
       false,
       {0}},
      {"umlauts and Cyrillic letters are word characters",
       "Gr\xC3\xB6\xC3\x9F"
       "e Gr\xC3\xB6\xC3\x9F"
       "en \xD0\xB4gr\xC3\xB6\xC3\x9F"
       "e gr\xC3\xB6\xC3\x9F"
       "e.",
       "gr\xC3\xB6\xC3\x9F"
       "e",
       CaseMode::IgnoreCase,
       true,
       {0, 20}},
      {"a sign Windows-1252 holds follows its byte's rule, another one is a boundary",
       "\xD0\xB4\xE2\x80\xA6\xD0\xB4 \xD0\xB4\xE2\x86\x92\xD0\xB4 ",
       "\xD0\xB4",
       CaseMode::Exact,
       true,
       {4, 6}},
      {"an occurrence that ends the text is no whole word",
       "\xD0\xB4 \xD0\xB4",
       "\xD0\xB4",
       CaseMode::Exact,
       true,
       {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MarkScan scan =
        FindCharMarks(Chars(c.text), Chars(c.search), c.caseMode, c.wholeWord, PlainDelimiters);
    EXPECT_EQ(scan.starts, c.starts);
    EXPECT_TRUE(scan.marksPresent);
    // wholeWordFound stays false for a search that did not ask for whole words, even when it has
    // marks.
    EXPECT_EQ(scan.wholeWordFound, c.wholeWord && !c.starts.empty());
  }
  // An empty search text has no marks at all, rather than one at each position.
  EXPECT_FALSE(
      FindCharMarks(Chars("abc"), U"", CaseMode::Exact, false, PlainDelimiters).marksPresent);
}

TEST(CharSearch, ReplacesOnCharacters) {
  const std::u32string text = Chars(
      "Gr\xC3\xB6\xC3\x9F"
      "e GR\xC3\x96\xC3\x9F"
      "E gr\xC3\xB6\xC3\x9F"
      "en GROSSE");
  // Ignoring case, the occurrence inside the longer third word is replaced too and leaves its n
  // behind, while GROSSE stays because SS is not the sharp s.
  EXPECT_EQ(EncodeChars(ReplaceChars(text, U"gr\u00F6\u00DFe", U"Ma\u00DF", CaseMode::IgnoreCase)),
            "Ma\xC3\x9F Ma\xC3\x9F Ma\xC3\x9Fn GROSSE");
  EXPECT_EQ(EncodeChars(ReplaceChars(text, U"gr\u00F6\u00DFe", U"Ma\u00DF", CaseMode::Exact)),
            "Gr\xC3\xB6\xC3\x9F"
            "e GR\xC3\x96\xC3\x9F"
            "E Ma\xC3\x9Fn GROSSE");
  // With whole words the third word keeps its text: the n behind the occurrence is a word
  // character.
  EXPECT_EQ(EncodeChars(ReplaceWholeWordChars(text, U"gr\u00F6\u00DFe", U"\u0416", PlainDelimiters,
                                              CaseMode::IgnoreCase)),
            "\xD0\x96 \xD0\x96 gr\xC3\xB6\xC3\x9F"
            "en GROSSE");
  // The character before an occurrence right behind a replaced one is the replacement's last.
  EXPECT_EQ(EncodeChars(ReplaceWholeWordChars(U"\u0434\u0434\u0434 ", U"\u0434", U"-",
                                              PlainDelimiters, CaseMode::Exact)),
            "\xD0\xB4\xD0\xB4\xD0\xB4 ");
  // The first letter stands between the start of the text and a space, so it is replaced; the two
  // adjoining ones are each other's neighbours and stay.
  EXPECT_EQ(EncodeChars(ReplaceWholeWordChars(U"\u0434 \u0434\u0434 ", U"\u0434", U"-",
                                              PlainDelimiters, CaseMode::Exact)),
            "- \xD0\xB4\xD0\xB4 ");
}

}  // namespace
}  // namespace trovex::viewer
