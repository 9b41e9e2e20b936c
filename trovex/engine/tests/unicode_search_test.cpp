// Search and replacement in UTF-8 and UTF-16 files: the finder, whole words, each encoding.
#include <gtest/gtest.h>

#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "trovex/replace_in_files.h"
#include "trovex/replace_text.h"
#include "trovex/search.h"
#include "trovex/unicode_text.h"
#include "trovex/utf8_finder.h"
#include "workbench_testing/utf16_bytes.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex {
namespace {

using testing::SearchFolder;
using testing::TempTree;
using testing::ZlibCompress;

// The tests go from single matches on literals to whole files: first Utf8Finder, the whole-word
// test and UTF-16 conversion, then FirstOccurrenceRule and RunSearch, then replacement. Search
// texts are UTF-8 throughout, so positions and lengths count bytes, not characters. File tests
// write raw bytes into a TempTree of their own and read the result back or collect it through the
// sinks Hits and Outcomes, so no test depends on files another one left.
constexpr CaseMode kExact = CaseMode::Exact;
constexpr CaseMode kIgnoreCase = CaseMode::IgnoreCase;

// Puts the byte order mark in front, FE FF for big-endian and FF FE for little-endian. A caller
// that needs the bare units must cut these two bytes off again.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + workbench::testing::Utf16Bytes(text, bigEndian);
}

TEST(Utf8FinderTest, FindsByteForByteOrBySimpleCaseFolding) {
  struct Case {
    std::string text, needle;
    CaseMode caseMode;
    // Both count bytes of the text searched. The length can differ from the needle's, because
    // characters that fold alike may take different numbers of bytes.
    std::size_t pos, length;
  };
  constexpr std::size_t npos = Utf8Finder::npos;
  // In "ДОМ и дом" the exact match starts at 6 + 1 + 2 + 1 = 10, as each Cyrillic letter takes two
  // bytes. The Kelvin sign's literal is split because a hex escape takes in every hex digit that
  // follows, and the "e" of "elvin" is one.
  const Case cases[] = {
      {"Die Größe", "Größe", kExact, 4, 7},
      {"Die GRÖßE", "Größe", kExact, npos, 0},
      {"Die GRÖßE", "größe", kIgnoreCase, 4, 7},
      {"ДОМ и дом", "дом", kIgnoreCase, 0, 6},
      {"ДОМ и дом", "дом", kExact, 10, 6},
      {"Größe", "GROSSE", kIgnoreCase, npos, 0},  // simple folding: ß is no "ss"
      {"ẞ", "ß", kIgnoreCase, 0, 3},              // capital sharp s: three bytes for two
      {"\xE2\x84\xAA"
       "elvin",
       "kelvin", kIgnoreCase, 0, 8},  // the Kelvin sign folds to k
      {"abc", "", kIgnoreCase, npos, 0},
      {"ö\xF6ö", "öö", kIgnoreCase, npos, 0},  // a byte of no character splits them
      {"xxÖ", "ö", kIgnoreCase, 2, 2},
  };
  for (const Case& c : cases) {
    const Utf8Finder::Match match = Utf8Finder(c.needle, c.caseMode).Find(c.text);
    EXPECT_EQ(match.pos, c.pos) << c.text << " / " << c.needle;
    // On a miss only the position is checked; the length in the table is then a mere filler.
    if (c.pos != npos) {
      EXPECT_EQ(match.length, c.length) << c.text << " / " << c.needle;
    }
  }
}

// Folds both sides character by character at every start: slow and plain.
std::size_t NaiveFoldedFind(std::string_view text, std::string_view needle, std::size_t from) {
  // Steps by bytes, so a start may lie inside a character of several bytes. The finder has to
  // agree there too.
  for (std::size_t start = from; start < text.size(); ++start) {
    // Text and needle need a cursor each: a "k" advances by one byte while the Kelvin sign it
    // matches advances by three.
    std::size_t t = start;
    std::size_t n = 0;
    while (n < needle.size() && t < text.size()) {
      std::size_t tl = 0;
      std::size_t nl = 0;
      if (FoldCase(DecodeAt(text, t, tl)) != FoldCase(DecodeAt(needle, n, nl))) break;
      t += tl;
      n += nl;
    }
    // A mismatch or the end of the text leaves n short of the needle's size, so only a full match
    // returns here. An empty needle would match at once, unlike in the finder, so callers must
    // pass at least one character.
    if (n == needle.size()) return start;
  }
  return Utf8Finder::npos;
}

TEST(Utf8FinderTest, AgreesWithANaiveSearchOnRandomTexts) {
  const std::vector<std::string> pieces = {
      "a", "A", "ö", "Ö", "д", "Д", "ß", "ẞ", " ", "k", "K", "\xE2\x84\xAA", "е", "Е", "\xF6"};
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(19);
  // The last piece, a byte of no character, goes into texts only: a needle is UTF-8.
  const auto pick = [&](std::size_t count, std::size_t kinds) {
    std::string text;
    // Draws from the first kinds pieces only, which is why the order of the list matters: the
    // needle's limit of size() - 1 shuts out the last one.
    for (std::size_t i = 0; i < count; ++i) text += pieces[random() % kinds];
    return text;
  };
  for (int round = 0; round < 2000; ++round) {
    // Zero to 39 pieces, so empty texts occur as well; the needle below has one to three and is
    // never empty.
    const std::string text = pick(random() % 40, pieces.size());
    const std::string needle = pick(1 + random() % 3, pieces.size() - 1);
    const Utf8Finder finder(needle, kIgnoreCase);
    // Steps of 7 bytes restart the search at character boundaries and inside characters alike. The
    // bound includes text.size(), where nothing is left to find.
    for (std::size_t from = 0; from <= text.size(); from += 7) {
      EXPECT_EQ(finder.Find(text, from).pos, NaiveFoldedFind(text, needle, from))
          << text << " / " << needle << " @" << from;
    }
  }
}

TEST(UnicodeWordTest, LettersAndDigitsOfEveryScriptMakeWords) {
  struct Case {
    std::string text, word;
    bool whole;
  };
  // Most texts end in a space or punctuation so that the rule about the end of the text does not
  // decide the result. The start is treated differently: "дом: " is whole with nothing before it.
  const Case cases[] = {
      {"(größe)", "größe", true},    {"übergröße.", "größe", false},  // ü is a letter
      {"maßeinheit ", "maß", false}, {"дом: ", "дом", true},
      {"ядом ", "дом", false},       {"дом", "дом", false},  // ending the text is no whole word
      {"x—дом ", "дом", false},  // — is in Windows-1252 and not one of its delimiters
      {"x。дом ", "дом", true},  // 。 is outside Windows-1252 and no letter
      {"日本語 ", "語", false},      {"a\xC2\xA0word ", "word", false},  // a no-break space
      {"1дом ", "дом", false},
  };
  for (const Case& c : cases) {
    const std::size_t pos = c.text.find(c.word);
    EXPECT_EQ(IsWholeWordUtf8(c.text, pos, c.word.size()), c.whole) << c.text;
  }
}

TEST(Utf16TextTest, ComesBackUnchangedThroughUtf8) {
  // A pair, an unpaired high and low surrogate, and plain characters, in both byte orders.
  const std::u16string units = u"a\xD83D\xDE00 \xD800x\xDC00 Ö";
  for (const bool bigEndian : {false, true}) {
    // Drops the byte order mark, since the conversion is told the byte order and is to see the
    // units alone.
    const std::string bytes = Utf16(units, bigEndian).substr(2);
    const std::string utf8 = Utf16ToUtf8(bytes, bigEndian);
    // The surrogate pair must become one character of four bytes, not two of three bytes each: "a"
    // and the pair make the 5 bytes compared.
    EXPECT_EQ(utf8.substr(0, 5), "a\xF0\x9F\x98\x80");
    // The unpaired surrogates are the hard part: had they been turned into a replacement
    // character, the original units could not come back.
    EXPECT_EQ(Utf8ToUtf16(utf8, bigEndian), bytes);
  }
}

// content holds the file's raw bytes in whatever encoding the case is about, while text is UTF-8
// in every case. name only labels a failure.
struct EncodingCase {
  const char* name;
  std::string content;
  std::string text;
  CaseMode caseMode;
  bool wholeWord;
  bool expected;
};

TEST(FirstOccurrenceRule, SearchesEachFileInItsOwnEncoding) {
  // The case "utf8 bom word" needs the mark not to count as a letter before "größe". In "utf8 word
  // part" the match is refused for the letters that follow it, not for the end of the text.
  const EncodingCase cases[] = {
      {"utf8", "Die Größe", "Größe", kIgnoreCase, false, true},
      {"utf8 folded", "DIE GRÖßE", "größe", kIgnoreCase, false, true},
      {"utf8 exact", "DIE GRÖßE", "größe", kExact, false, false},
      {"utf8 cyrillic", "Привет, мир", "ПРИВЕТ", kIgnoreCase, true, true},
      {"utf8 word part", "Приветствие ", "привет", kIgnoreCase, true, false},
      {"utf8 bom",
       "\xEF\xBB\xBF"
       "größe ",
       "GRÖSSE", kIgnoreCase, false, false},
      {"utf8 bom word",
       "\xEF\xBB\xBF"
       "größe ",
       "größe", kIgnoreCase, true, true},
      {"utf16le", Utf16(u"Größe und Дом\r\n", false), "дом", kIgnoreCase, true, true},
      {"utf16be", Utf16(u"Größe und Дом\r\n", true), "größe", kIgnoreCase, true, true},
      {"utf16be exact", Utf16(u"Größe", true), "größe", kExact, false, false},
      // Bytes that are no UTF-8: Windows-1252, its umlauts and its fold table as ever.
      {"ansi",
       "Die GR\xD6\xDF"
       "E \xFC",
       "größe", kIgnoreCase, true, true},
      {"ansi cyrillic",
       "Die GR\xD6\xDF"
       "E \xFC",
       "привет", kIgnoreCase, false, false},
      {"ascii", "plain text", "TEXT", kIgnoreCase, false, true},
      {"ascii in utf8", "Größe: plain text", "TEXT", kIgnoreCase, false, true},
      {"ascii word in utf8", "Größe: textö", "TEXT", kIgnoreCase, true, false},
      // Characters outside ASCII that fold to an ASCII letter: the long s, the Kelvin sign.
      {"long s in utf8", "\u017Ftring", "STRING", kIgnoreCase, false, true},
      {"kelvin sign in utf8", "5 \u212A", "5 k", kIgnoreCase, false, true},
      {"long s exact", "\u017Ftring", "string", kExact, false, false},
      // The UTF-8 bytes of a text Windows-1252 lacks, in a file that is no UTF-8 as a whole.
      {"ansi holding utf8 bytes", "привет \xF6", "привет", kIgnoreCase, false, false},
      {"utf8 holding it", "привет \xC3\xB6", "привет", kIgnoreCase, false, true},
      // A Windows-1252 search text is not found as Windows-1252 bytes in a UTF-8 file.
      {"utf8 not ansi",
       "Gr\xC3\xB6\xC3\x9F"
       "e",
       "Gr\xC3\xB6", kIgnoreCase, false, true},
  };
  for (const EncodingCase& c : cases) {
    TempTree tree;
    tree.Write("file.txt", c.content);
    const FirstOccurrenceRule test(c.text, c.caseMode, c.wholeWord);
    std::error_code error;
    EXPECT_EQ(test.FileMatches(tree.Path("file.txt"), error), c.expected) << c.name;
  }
}

// Windows-1252 has no Cyrillic letters, so a hit shows that the expanded text was taken as UTF-8.
TEST(FirstOccurrenceRule, DecidesAZlibFilesEncodingFromItsExpandedText) {
  TempTree tree;
  tree.Write("packed.txt", ZlibCompress("Привет, мир"));
  std::error_code error;
  EXPECT_TRUE(
      FirstOccurrenceRule("МИР", kIgnoreCase, false).FileMatches(tree.Path("packed.txt"), error));
}

TEST(FirstOccurrenceRule, WithoutDetectionEveryPlainFileIsWindows1252) {
  TempTree tree;
  tree.Write("utf8.txt", "Die Größe");
  std::error_code error;
  EXPECT_TRUE(FirstOccurrenceRule("größe", kIgnoreCase, false, true)
                  .FileMatches(tree.Path("utf8.txt"), error));
  // Without detection each byte is a character of its own: the ö, bytes C3 B6, becomes "Ã¶" and no
  // longer matches.
  EXPECT_FALSE(FirstOccurrenceRule("größe", kIgnoreCase, false, false)
                   .FileMatches(tree.Path("utf8.txt"), error));
  // Read as Windows-1252, the file holds "GrÃ¶ÃŸe".
  EXPECT_TRUE(FirstOccurrenceRule("GrÃ¶ÃŸe", kExact, false, false)
                  .FileMatches(tree.Path("utf8.txt"), error));
}

struct Hits : SearchSink {
  std::vector<std::string> hits;
  // Copies the path, so the list stays valid whatever the caller does with its buffer afterwards.
  void HitFound(std::string_view path, std::size_t) override { hits.emplace_back(path); }
};

TEST(SearchRequestTest, ARequestOfTheTextAloneFindsRichTextAndEveryEncoding) {
  TempTree tree;
  // Rich text writes ö and ß as the hex escapes \'f6 and \'df, so the word is not in the raw bytes
  // and is found only in the shown text.
  tree.Write("a.rtf", "{\\rtf1 Die Gr\\'f6\\'dfe}");
  tree.Write("b.txt",
             "Die Gr\xF6\xDF"
             "e");
  tree.Write("c.txt", "Die Größe");
  tree.Write("d.txt", Utf16(u"Die Größe", false));
  tree.Write("e.txt", "Die Gr\xF6sse");
  SearchRequest request;
  request.folder = SearchFolder(tree);
  request.text = "Größe";
  request.patterns = "*.txt;*.rtf";
  request.subfolders = true;
  // One thread keeps the hits in a fixed order, which the comparison with a plain list needs.
  request.threads = 1;
  Hits sink;
  RunSearch(request, std::stop_token(), sink);
  EXPECT_EQ(sink.hits, (std::vector<std::string>{"a.rtf", "b.txt", "c.txt", "d.txt"}));
}

// Collects what a replacement reports, in the order of the calls. before and after grow together,
// so equal indexes belong to the same file.
struct Outcomes : ReplaceSink {
  std::vector<FileReplaceOutcome> outcomes;
  std::vector<std::string> before, after;
  void FileDone(std::string_view, FileReplaceOutcome outcome, std::error_code) override {
    outcomes.push_back(outcome);
  }
  void Previewed(std::string_view, std::string_view was, std::string_view becomes) override {
    before.emplace_back(was);
    after.emplace_back(becomes);
  }
};

// Entries are names relative to the tree's root. The sink is returned by value, so results can be
// checked after the run has ended.
Outcomes Replace(const TempTree& tree, std::vector<std::string> entries, std::string find,
                 std::string replacement, bool preview = false, bool wholeWord = false) {
  ReplaceRequest request;
  request.folder = tree.Root();
  request.entries = std::move(entries);
  request.find = std::move(find);
  request.replacement = std::move(replacement);
  request.preview = preview;
  request.wholeWord = wholeWord;
  request.caseMode = kExact;
  Outcomes sink;
  ReplaceInListedFiles(request, std::stop_token(), sink);
  return sink;
}

TEST(ReplaceInEncodingsTest, WritesTheReplacementInEachFilesEncoding) {
  struct Case {
    const char* name;
    std::string content, find, replacement, expected;
  };
  // Expected contents are raw bytes: the byte order mark and line ends must survive. "Maß" takes
  // four bytes in UTF-8 but three in the Windows-1252 file, where ß is DF. The emoji becomes a
  // surrogate pair in UTF-16, and plain ASCII takes "é" as the single byte E9.
  const Case cases[] = {
      {"utf8", "Die GRÖSSE\nund größe\n", "größe", "Maß", "Die GRÖSSE\nund Maß\n"},
      {"utf8 bom",
       "\xEF\xBB\xBF"
       "a Größe\r\n",
       "GRÖßE", "Размер",
       "\xEF\xBB\xBF"
       "a Размер\r\n"},
      {"utf16le", Utf16(u"Дом, дом\r\n", false), "дом", "Haus", Utf16(u"Haus, Haus\r\n", false)},
      {"utf16be", Utf16(u"Größe", true), "größe", "😀", Utf16(u"\xD83D\xDE00", true)},
      // A last odd byte stays behind the replaced text.
      {"utf16 odd", Utf16(u"ab", false) + "\x01", "A", "ö", Utf16(u"öb", false) + "\x01"},
      {"ansi",
       "Gr\xF6\xDF"
       "e!",
       "größe", "Maß", "Ma\xDF!"},
      {"ascii", "old\r\nold", "OLD", "é", "\xE9\r\n\xE9"},
  };
  for (const Case& c : cases) {
    TempTree tree;
    tree.Write("f.txt", c.content);
    const Outcomes done = Replace(tree, {"f.txt"}, c.find, c.replacement);
    EXPECT_EQ(tree.Read("f.txt"), c.expected) << c.name;
    // Comparing with a list of one also checks that FileDone ran exactly once for the file.
    EXPECT_EQ(done.outcomes, std::vector<FileReplaceOutcome>{FileReplaceOutcome::Rewritten})
        << c.name;
  }
}

TEST(ReplaceInEncodingsTest,
     LeavesAWindows1252FileThatCannotHoldTheReplacementAloneButNotRichText) {
  TempTree tree;
  const std::string ansi =
      "Die Gr\xF6\xDF"
      "e";
  tree.Write("ansi.txt", ansi);
  tree.Write("utf8.txt", "Die Größe");
  tree.Write("doc.rtf", "{\\rtf1 Gr\\'f6\\'dfe}");
  tree.Write("none.txt", "Die Gr\xF6sse");  // nothing to replace: nothing to refuse
  const Outcomes done =
      Replace(tree, {"ansi.txt", "utf8.txt", "doc.rtf", "none.txt"}, "Größe", "Привет");
  // Outcomes follow the order of the entries. The refusal of the first file does not stop the
  // others, and a file without the word still counts as Rewritten.
  EXPECT_EQ(done.outcomes, (std::vector<FileReplaceOutcome>{
                               FileReplaceOutcome::NotEncodable, FileReplaceOutcome::Rewritten,
                               FileReplaceOutcome::Rewritten, FileReplaceOutcome::Rewritten}));
  EXPECT_EQ(tree.Read("ansi.txt"), ansi);
  EXPECT_EQ(tree.Read("utf8.txt"), "Die Привет");
  // Rich text holds any character as \uN: its shown text takes the replacement.
  const std::string rich = tree.Read("doc.rtf");
  EXPECT_NE(rich.find("\\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090?"), std::string::npos)
      << rich;
  // Makes sure the old word is gone, not kept beside the new one.
  EXPECT_EQ(rich.find("Gr"), std::string::npos) << rich;
}

// A rich-text file replaced in the text it shows is written anew by the writer: its preview shows
// that text, not a source whose every line differs.
TEST(ReplaceInEncodingsTest, APreviewShowsEveryEncodingInUtf8) {
  TempTree tree;
  tree.Write("a.txt",
             "Gr\xF6\xDF"
             "e");
  tree.Write("b.txt", Utf16(u"Größe", true));
  tree.Write("c.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Die\\par Gr\\u246?\\u223?e}");
  const Outcomes done = Replace(tree, {"a.txt", "b.txt", "c.rtf"}, "Größe", "Maß", true);
  // The rich-text entry shows \par as a line break and nothing of the font table.
  EXPECT_EQ(done.before, (std::vector<std::string>{"Größe", "Größe", "Die\r\nGröße"}));
  EXPECT_EQ(done.after, (std::vector<std::string>{"Maß", "Maß", "Die\r\nMaß"}));
  // A preview must not write: the file still has its Windows-1252 bytes.
  EXPECT_EQ(tree.Read("a.txt"),
            "Gr\xF6\xDF"
            "e");
}

TEST(ReplaceInEncodingsTest, WholeWordsOfEveryScript) {
  // "домик" stays because a letter follows the match; brackets, spaces and the full stop all end a
  // word.
  EXPECT_EQ(ReplaceWholeWords("дом домик (дом) ДОМ.", Utf8Finder("дом", kIgnoreCase), "x"),
            "x домик (x) x.");
  // The last word stays because it ends the text. The inserted "домдом" is not searched again, or
  // the replacement would feed on itself.
  EXPECT_EQ(ReplaceWholeWords("дом дом дом", Utf8Finder("дом", kExact), "домдом"),
            "домдом домдом дом");
  // Two matches that touch are both replaced, so the search has to go on right at the end of the
  // last match.
  EXPECT_EQ(ReplaceText("ÖLÖL", Utf8Finder("öl", kIgnoreCase), "x"), "xx");
}

}  // namespace
}  // namespace trovex
