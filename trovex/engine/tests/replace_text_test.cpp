// ReplaceText and ReplaceWholeWords.
#include "trovex/replace_text.h"

#include <gtest/gtest.h>
#include <platform/codepage.h>

#include <random>
#include <string>

#include "trovex/case_mode.h"
#include "trovex/whole_word.h"

namespace trovex {
namespace {

struct ReplaceCase {
  std::string text;
  std::string find;
  std::string replacement;
  bool caseSensitive;
  std::string expected;
};

TEST(ReplaceTextTest, ReplacesEveryOccurrenceLeftToRight) {
  // Text is code page bytes, one per letter. The umlaut literals are split because a hex escape
  // swallows every hex digit after it, so \xDF followed directly by E or e would be read as one
  // longer number.
  const ReplaceCase cases[] = {
      {"Ab ab AB", "ab", "x", false, "x x x"},  // every case, the rest keeps its case
      {"aaaa", "aa", "b", false, "bb"},         // non-overlapping
      {"aaa", "aa", "b", false, "ba"},
      {"aaa", "aa", "bb", false, "bba"},  // equal length: no overlapping second occurrence
      {"aaaa", "aa", "AA", false, "AAAA"},
      {"Ab ab AB", "ab", "x", true, "Ab x AB"},   // exact when asked
      {"abc", "", "x", false, "abc"},             // empty find: unchanged
      {"abc", "z", "x", false, "abc"},            // no occurrence: unchanged
      {"a-b-c", "-", "", false, "abc"},           // shorter: deletion
      {"a-b-c", "-", "+", false, "a+b+c"},        // equal length: in place
      {"a-b-c", "-", "<=>", false, "a<=>b<=>c"},  // longer
      {"--", "-", "long replacement", false, "long replacementlong replacement"},
      {"Gr\xD6\xDF"
       "E",
       "\xF6\xDF"
       "e",
       "oss", false, "Gross"},  // umlauts fold
  };
  for (const ReplaceCase& c : cases) {
    EXPECT_EQ(ReplaceText(c.text, c.find, c.replacement,
                          c.caseSensitive ? CaseMode::Exact : CaseMode::IgnoreCase),
              c.expected)
        << c.text << " / " << c.find << " -> " << c.replacement;
  }
}

TEST(ReplaceTextTest, GrowsThroughManyOccurrences) {
  std::string text;
  std::string expected;
  // Each round adds 4 bytes to the input and 10 to the expected text, so 20,000 bytes must become
  // 50,000. The needle is upper case while the text is lower, so folding has to apply to the
  // needle too.
  for (int i = 0; i < 5000; ++i) {
    text += "x.ab";
    expected += "x.REPLACED";
  }
  EXPECT_EQ(ReplaceText(text, "AB", "REPLACED", CaseMode::IgnoreCase), expected);
}

struct WholeWordsCase {
  std::string text;
  std::string find;
  std::string replacement;
  CaseMode caseMode;
  std::string expected;
};

TEST(ReplaceWholeWordsTest, ReplacesOnlyWholeWords) {
  // In ".a.a." replacing the first ".a" by "Z" gives "Z.a.", where the next ".a" follows a letter
  // and stays. Replacing it by nothing gives ".a.", where the next one starts the text and goes as
  // well.
  const WholeWordsCase cases[] = {
      {"xab ab.", "ab", "", CaseMode::IgnoreCase, "xab ."},  // the one inside xab is passed over
      {"ab ab.", "ab", "abab", CaseMode::IgnoreCase, "abab abab."},  // resumes after the insert
      {"ab ab", "ab", "abab", CaseMode::IgnoreCase, "abab ab"},      // the last one ends the text
      {"AB ab.", "ab", "x", CaseMode::Exact, "AB x."},               // exact comparison
      {"AB ab.", "ab", "x", CaseMode::IgnoreCase, "x x."},
      {"ab", "", "x", CaseMode::IgnoreCase, "ab"},
      // The character before an occurrence is looked at in the text as already changed.
      {".a.a.", ".a", "Z", CaseMode::IgnoreCase, "Z.a."},
      {".a.a.", ".a", "", CaseMode::IgnoreCase, "."},
  };
  for (const WholeWordsCase& c : cases) {
    EXPECT_EQ(ReplaceWholeWords(c.text, c.find, c.replacement, PlainDelimiters, c.caseMode),
              c.expected)
        << c.text << " / " << c.find << " -> " << c.replacement;
  }
}

// The routine as first written: rebuild the text at every whole-word occurrence.
std::string RebuildingReplaceWholeWords(std::string text, const std::string& find,
                                        const std::string& replacement) {
  // Positions count from 1, and 0 means no occurrence. The text is folded anew on each call
  // because the loop below changes it, and an offset found in the folded copy is used on the text
  // itself, so folding must keep every byte in place.
  auto findFrom = [&](std::size_t from) -> std::size_t {
    const std::string lowerText = platform::ToLowerAnsi(text);
    const std::size_t pos = lowerText.find(platform::ToLowerAnsi(find), from - 1);
    return pos == std::string::npos ? 0 : pos + 1;
  };
  // Needs a non-empty find: with length 0 a rejected occurrence would be found again at the same
  // position forever.
  for (std::size_t pos = findFrom(1); pos != 0;) {
    if (IsWholeWord(text, pos, find.size(), PlainDelimiters)) {
      text = text.substr(0, pos - 1) + replacement + text.substr(pos - 1 + find.size());
      // Resuming behind the insert keeps a replacement that contains find from being replaced
      // again: "ab ab." with "abab" becomes "abab ab.", and the search goes on from position 5.
      pos = findFrom(pos + replacement.size());
    } else {
      // Passes over the whole rejected occurrence, so one overlapping it is not tried.
      pos = findFrom(pos + find.size());
    }
  }
  return text;
}

TEST(ReplaceWholeWordsTest, AgreesWithRebuildingTheTextAtEveryOccurrence) {
  // Few characters, both cases of one letter and three delimiters make matches, rejected words and
  // overlaps frequent in short texts. The fixed seed repeats the same rounds on every run.
  const std::string alphabet = "aAb .,";
  std::mt19937 random(11);
  auto randomText = [&](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string text = randomText(random() % 30);
    // At least one character, as the rebuilding loop requires; text and replacement may be empty.
    const std::string find = randomText(1 + random() % 3);
    const std::string replacement = randomText(random() % 4);
    ASSERT_EQ(ReplaceWholeWords(text, find, replacement, PlainDelimiters, CaseMode::IgnoreCase),
              RebuildingReplaceWholeWords(text, find, replacement))
        << "\"" << text << "\" / \"" << find << "\" -> \"" << replacement << "\"";
  }
}

}  // namespace
}  // namespace trovex
