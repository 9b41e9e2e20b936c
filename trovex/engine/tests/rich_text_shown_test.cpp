// The text rich-text files show: found as the viewer marks it, replaced through the document model.
#include "trovex/rich_text_shown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <trovex/richtext/rtf_reader.h>

#include "shown_text_replace.h"
#include "trovex/case_mode.h"
#include "workbench_testing/memory_limit.h"

namespace trovex {
namespace {

struct ShownCase {
  const char* source;
  const char* needle;  // UTF-8
  bool ignoreCase;
  bool wholeWord;
  bool shown;
};

TEST(ShownTextFinderTest, FindsWhatTheSourceShows) {
  const ShownCase cases[] = {
      // \uN with its fallback, as word processors of today write it.
      {R"({\rtf1 die Gr\u246\'f6\u223\'dfe der})", "Größe", true, false, true},
      {R"({\rtf1 die Gr\u246\'f6\u223\'dfe der})", "GRÖSSE", true, false, false},
      {R"({\rtf1 die Gr\u246\'f6\u223\'dfe der})", "grÖße", true, false, true},
      {R"({\rtf1 die Gr\u246\'f6\u223\'dfe der})", "grÖße", false, false, false},
      {R"({\rtf1 \u1055?\u1088?\u1080?\u1074?\u1077?\u1090?})", "Привет", true, false, true},
      // A text Windows-1252 cannot hold: case by Unicode folding, words by the Unicode rule.
      {R"({\rtf1 Wir \u1044?\u1054?\u1052?.})", "дом", true, false, true},
      {R"({\rtf1 Wir \u1044?\u1054?\u1052?.})", "дом", false, false, false},
      {R"({\rtf1 Wir \u1044?\u1054?\u1052?.})", "Дом", true, true, true},
      {R"({\rtf1 Wir \u1044?\u1054?\u1052?\u1072?.})", "Дом", true, true, false},
      {R"({\rtf1 \u12289?\u1044?\u1054?\u1052?\u12289?})", "Дом", true, true, true},
      // One rule for every script, also for a text Windows-1252 holds: the Kelvin sign folds to k,
      // and a mark no code page letter is ends a word.
      {R"({\rtf1 \u8490?elvin})", "kelvin", true, false, true},
      {R"({\rtf1 gut\u12289?x})", "gut", true, true, true},
      {R"({\rtf1 gut\u1076? x})", "gut", true, true, false},
      // Other code pages, single- and double-byte.
      {R"({\rtf1\ansi\ansicpg1251 \'cc\'e8\'f0})", "Мир", false, false, true},
      {R"({\rtf1{\fonttbl{\f1\fcharset128 MS Gothic;}}\f1 \'83\'4e\'83\'8a\'83\'62\'83\'4e})",
       "クリック", false, false, true},
      // Words split by markup.
      {R"({\rtf1 {\b Gr}\'f6{\i \'df}e})", "größe", true, false, true},
      {R"({\rtf1 a {\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}} b})", "a Link b", true, false,
       true},
      // Only what is shown: markup, kept source and hidden destinations are no text.
      {R"({\rtf1 {\*\generator Gr\'f6\'dfe;}x})", "größe", true, false, false},
      {R"({\rtf1 \b bold})", "b bold", true, false, false},
      // Whole words with the rich-text delimiters; the viewer marks any occurrence that is one.
      {R"({\rtf1 xGr\u246?\u223?e (Gr\u246?\u223?e)})", "größe", true, true, true},
      {R"({\rtf1 xGr\u246?\u223?e Gr\u246?\u223?ex})", "größe", true, true, false},
      {R"({\rtf1 it\u8217?s.})", "s", true, true, false},
      {R"({\rtf1 Gr\u246?\u223?e})", "größe", true, true, false},  // ends the text
      // No rich text, no shown text; an empty needle occurs nowhere.
      {"Gr\xC3\xB6\xC3\x9F"
       "e",
       "Größe", true, false, false},
      {R"({\rtf1 text})", "", true, false, false},
  };
  for (const ShownCase& c : cases) {
    const ShownTextFinder finder(c.needle, c.ignoreCase);
    EXPECT_EQ(finder.ShownBy(c.source, c.wholeWord), c.shown) << c.source << " / " << c.needle;
  }
}

// Its calls run on the search's readers: a shown text too large for memory is a miss, never an
// exception.
TEST(ShownTextFinderTest, AShownTextThatDoesNotFitIsAMiss) {
#ifdef WORKBENCH_SANITIZED
  GTEST_SKIP() << "an address-space limit cannot hold the sanitizers' own reservations";
#endif
  const std::string source = "{\\rtf1 " + std::string(std::size_t{64} << 20, 'a') + "}";
  const ShownTextFinder finder("b", true);
  const int status = workbench::testing::ExitStatusInChild([&] {
    // Room for far less than the four bytes per character and its format the document takes.
    workbench::testing::LimitAddressSpace(workbench::testing::MappedBytes() +
                                          (std::uint64_t{160} << 20));
    return finder.ShownBy(source, false) ? 1 : 0;
  });
  EXPECT_EQ(status, 0);
}

std::string ShownText(std::string_view source) {
  richtext::Document document;
  std::string error;
  EXPECT_TRUE(richtext::ReadRtf(source, document, error)) << source;
  return document.Utf8Text();
}

struct ReplaceCase {
  const char* source;
  const char* find;
  const char* replacement;
  CaseMode caseMode;
  bool wholeWord;
  ShownReplacement kind;
  const char* shownAfter;  // the text the rewritten file shows
};

TEST(ReplaceInShownTextTest, ReplacesEveryShownOccurrenceOrNone) {
  const ReplaceCase cases[] = {
      {R"({\rtf1 Gr\u246\'f6\u223\'dfe und GR\u214\'d6\u223\'dfE})", "größe", "Maß",
       CaseMode::Exact, false, ShownReplacement::Replaced, "Maß und Maß"},
      {R"({\rtf1 Gr\u246\'f6\u223\'dfe, xGr\u246\'f6\u223\'dfe, GR\u214\'d6\u223\'dfE.})", "Größe",
       "Привет", CaseMode::Exact, true, ShownReplacement::Replaced, "Привет, xGröße, GRÖßE."},
      // The test of each whole word sees the replacements before it.
      {R"({\rtf1 .a.a x})", ".a", "b-", CaseMode::IgnoreCase, true, ShownReplacement::Replaced,
       "b-b- x"},
      {R"({\rtf1 nothing here})", "größe", "x", CaseMode::IgnoreCase, false, ShownReplacement::None,
       ""},
      // Across a field's edge: the field would be lost, so nothing is replaced.
      {R"({\rtf1 Gr{\field{\*\fldinst HYPERLINK "x"}{\fldrslt \u246?\u223?e}} and Gr\u246?\u223?e})",
       "größe", "x", CaseMode::IgnoreCase, false, ShownReplacement::CutsSource, ""},
  };
  for (const ReplaceCase& c : cases) {
    const ShownReplaceResult result =
        ReplaceInShownText(c.source, c.find, c.replacement, c.caseMode, c.wholeWord);
    EXPECT_EQ(result.kind, c.kind) << c.source;
    if (result.kind == ShownReplacement::Replaced) {
      EXPECT_EQ(ShownText(result.source), c.shownAfter) << c.source;
    } else {
      EXPECT_EQ(result.source, "") << c.source;
    }
  }
}

TEST(ReplaceInShownTextTest, KeepsFormatsAndKeptSource) {
  const std::string source =
      R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier;}}{\colortbl;\red0\green0\blue255;})"
      R"(\f0 A {\f1\cf1\b Gr\u246\'f6\u223\'dfe} {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}})"
      R"({\pict\pngblip 0102}\par})";
  const ShownReplaceResult result =
      ReplaceInShownText(source, "Größe", "Weite", CaseMode::IgnoreCase, false);
  ASSERT_EQ(result.kind, ShownReplacement::Replaced);
  richtext::Document document;
  std::string error;
  ASSERT_TRUE(richtext::ReadRtf(result.source, document, error));
  EXPECT_EQ(document.Utf8Text(), "A Weite link\r\n");
  const richtext::CharFormat& replaced = document.FormatAt(2);
  EXPECT_TRUE(replaced.bold);
  EXPECT_EQ(document.Fonts().at(static_cast<std::size_t>(replaced.font)).name, "Courier");
  EXPECT_EQ(replaced.color, (richtext::Rgb{0, 0, 255}));
  EXPECT_FALSE(document.FormatAt(0).bold);
  EXPECT_NE(result.source.find(R"({\*\fldinst HYPERLINK "x"})"), std::string::npos);
  EXPECT_NE(result.source.find(R"({\pict\pngblip 0102})"), std::string::npos);
}

}  // namespace
}  // namespace trovex
