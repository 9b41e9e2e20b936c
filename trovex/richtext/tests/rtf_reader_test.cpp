// ReadRtf: the displayed text and the formats of what real writers produce, and hostile input.
#include "trovex/richtext/rtf_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace trovex::richtext {
namespace {

std::string TextOf(std::string_view rtf) {
  Document document;
  std::string error;
  EXPECT_TRUE(ReadRtf(rtf, document, error)) << rtf;
  return document.Utf8Text();
}

struct TextCase {
  const char* rtf;
  const char* text;  // UTF-8
};

TEST(RtfReaderTest, ReadsTheDisplayedText) {
  const TextCase cases[] = {
      {R"({\rtf1\ansi Hello\par World})", "Hello\r\nWorld"},
      {"  \r\n{\\rtf1 leading space}", "leading space"},
      // \'hh by the document's code page; CR LF inside the source means nothing.
      {"{\\rtf1\\ansi\\ansicpg1252 Gr\\'f6\\'dfe\r\n und \\'c4rger}", "Größe und Ärger"},
      {R"({\rtf1\ansi\ansicpg1251 \'c6})", "Ж"},
      // Other writers use upper-case hex digits.
      {R"({\rtf1 Gr\'F6\'DFe \'C4\'e4})", "Größe Ää"},
      // A font's charset decides for its runs.
      {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\f0 \'e8\f1 \'e8})", "èč"},
      // \uN skips \ucN fallback characters; \'hh and control words count as one.
      {R"({\rtf1 a\u8364?b\uc2\u8364??c\uc1\u8364\'80d})", "a€b€c€d"},
      {R"({\rtf1 \u-10179?\u-8704?})", "😀"},  // a surrogate pair
      {R"({\rtf1 x\uc0\u252 y})", "xüy"},
      // Groups end the fallback skipping.
      {R"({\rtf1 {\u252}x})", "üx"},
      {R"({\rtf1 a\tab b\line c\~d\-e\_f})", "a\tb\nc\u00a0d\u00ade-f"},
      {R"({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote  \emdash\endash\bullet})", "‘a’ “b” —–•"},
      {R"({\rtf1 \{braces\} and \\backslash})", "{braces} and \\backslash"},
      // Destinations: skipped, kept, or read.
      {R"({\rtf1{\*\generator Riched20 10.0;}{\info{\title T}}A{\*\unknown hidden}B})", "AB"},
      {R"({\rtf1 A{\pict\pngblip 89504e47}B{\footnote note}C})", "ABC"},
      {R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt {\ul link}}} now})",
       "see link now"},
      {R"({\rtf1 A\bin3 }{\B})", "AB"},  // the three bytes "}{\" are data
      {R"({\rtf1 {\upr{ansi}{\*\ud{uni\u252?}}}})", "uniü"},
      // Table cells end as paragraphs do.
      {R"({\rtf1 \trowd\cellx1000\cellx2000 a\cell b\cell\row})", "a\r\nb\r\n"},
      // Double-byte charsets read lead and trail byte as one character; a trail byte may be
      // ASCII, written as it is or escaped, and a lead byte without its trail is no character.
      {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset128 MS Gothic;}}\f1 \'83\'4e\'83N\'83\\})",
       "クク\u30bd"},
      {R"({\rtf1{\fonttbl{\f1\fcharset134 SimSun;}}\f1 \'d6\'d0\'ce\'c4})", "中文"},
      {R"({\rtf1{\fonttbl{\f1\fcharset136 MingLiU;}}\f1 \'a4\'a4\'a4\'e5})", "中文"},
      {R"({\rtf1{\fonttbl{\f1\fcharset129 Gulim;}}\f1 \'c7\'d1\'b1\'db})", "한글"},
      {R"({\rtf1{\fonttbl{\f1\fcharset128 MS Gothic;}}\f1 \'83\par x\'b1})", "?\r\nxｱ"},
      // An object shows its result, as a field does; one without a result shows nothing.
      {R"({\rtf1 a {\object\objemb{\*\objdata 0105}{\result {\pict 01}b}} c{\object x}d})",
       "a b cd"},
      // Hostile counts are bounded: at most eight fallback characters, binary data up to the end.
      {R"({\rtf1 \uc999999999\u65 xyzabcdefghij})", "Afghij"},
      {R"({\rtf1 a\bin999999999999 tail})", "a"},
      {R"({\rtf1 a\bin-5 b})", "ab"},
      // A truncated file reads up to where it ends.
      {R"({\rtf1 Hello {\b bold)", "Hello bold"},
      {R"({\rtf1 cut \'c)", "cut "},
  };
  for (const TextCase& c : cases) EXPECT_EQ(TextOf(c.rtf), c.text) << c.rtf;
}

TEST(RtfReaderTest, RefusesWhatIsNoRichText) {
  for (const char* bytes : {"", "plain text", "{\\rt", "\xEF\xBB\xBF{\\rtf1 x}"}) {
    Document document;
    std::string error;
    EXPECT_FALSE(ReadRtf(bytes, document, error)) << bytes;
    EXPECT_FALSE(error.empty());
  }
}

TEST(RtfReaderTest, ReadsFormatsWithGroupInheritanceAndResets) {
  Document doc;
  std::string error;
  ASSERT_TRUE(ReadRtf(R"({\rtf1\ansi\deff1{\fonttbl{\f0\froman Times;}{\f1\fswiss Arial;}})"
                      R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                      R"(a{\b\i\fs32\cf2 b{\ul\strike\f0 c}d\plain e}f\b g\b0 h})",
                      doc, error));
  ASSERT_EQ(doc.Utf8Text(), "abcdefgh");
  ASSERT_EQ(doc.Fonts().size(), 2u);
  EXPECT_EQ(doc.Fonts()[1].name, "Arial");
  EXPECT_EQ(doc.Fonts()[1].family, "fswiss");
  const CharFormat& a = doc.FormatAt(0);
  EXPECT_EQ(a.font, 1);  // \deff1
  EXPECT_EQ(a.halfPoints, 24);
  EXPECT_FALSE(a.bold);
  const CharFormat& b = doc.FormatAt(1);
  EXPECT_TRUE(b.bold && b.italic);
  EXPECT_EQ(b.halfPoints, 32);
  EXPECT_EQ(b.color, (Rgb{0, 0, 255}));
  const CharFormat& c = doc.FormatAt(2);
  EXPECT_TRUE(c.bold && c.underline && c.strike);
  EXPECT_EQ(c.font, 0);
  EXPECT_FALSE(doc.FormatAt(3).underline);          // the group ended
  EXPECT_EQ(doc.FormatAt(4), doc.DefaultFormat());  // \plain
  EXPECT_EQ(doc.FormatAt(5), doc.DefaultFormat());
  EXPECT_TRUE(doc.FormatAt(6).bold);
  EXPECT_FALSE(doc.FormatAt(7).bold);
}

TEST(RtfReaderTest, EndsUnderliningAsTheSourceSays) {
  struct Case {
    const char* rtf;
    const char* underlined;  // one digit per character
  };
  const Case cases[] = {
      {R"({\rtf1 a\ul b\ulnone c})", "010"},
      {R"({\rtf1 \uldb a\ulnone b\ulwave c\ul0 d})", "1010"},
      {R"({\rtf1 {\ul a}b})", "10"},
  };
  for (const Case& c : cases) {
    Document doc;
    std::string error;
    ASSERT_TRUE(ReadRtf(c.rtf, doc, error));
    std::string underlined;
    for (std::size_t pos = 0; pos < doc.Length(); ++pos) {
      underlined += doc.FormatAt(pos).underline ? '1' : '0';
    }
    EXPECT_EQ(underlined, c.underlined) << c.rtf;
  }
}

TEST(RtfReaderTest, KeepsOtherCharacterSettingsWordForWord) {
  Document doc;
  std::string error;
  ASSERT_TRUE(
      ReadRtf(R"({\rtf1 x{\super 2}{\highlight3\v hidden }{\lang1031 y}\plain z})", doc, error));
  ASSERT_EQ(doc.Utf8Text(), "x2hidden yz");
  EXPECT_EQ(doc.FormatAt(0).other, "");
  EXPECT_EQ(doc.FormatAt(1).other, "\\super");
  EXPECT_EQ(doc.FormatAt(2).other, "\\highlight3\\v");
  EXPECT_EQ(doc.FormatAt(9).other, "");  // a language is not kept
  EXPECT_EQ(doc.FormatAt(10).other, "");
}

TEST(RtfReaderTest, KeepsWhatItCannotShowAtItsPlace) {
  Document doc;
  std::string error;
  ASSERT_TRUE(ReadRtf(R"({\rtf1{\fonttbl{\f0 A;}}{\stylesheet{\s1 Heading;}}\paperw12240 )"
                      R"(\pard AB{\pict\pngblip 0102}C{\field{\*\fldinst PAGE}{\fldrslt 7}}D})",
                      doc, error));
  EXPECT_EQ(doc.Utf8Text(), "ABC7D");
  EXPECT_EQ(doc.Preamble(), R"({\stylesheet{\s1 Heading;}}\paperw12240 )");
  struct Expected {
    std::size_t pos;
    const char* source;
    AnchorKind kind;
  };
  const Expected expected[] = {
      {0, "\\pard ", AnchorKind::Paragraph},
      {2, R"({\pict\pngblip 0102})", AnchorKind::Object},
      {3, R"({\field{\*\fldinst PAGE}{\fldrslt )", AnchorKind::Object},
      {4, "}}", AnchorKind::Object},
  };
  ASSERT_EQ(doc.Anchors().size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(doc.Anchors()[k].pos, expected[k].pos) << k;
    EXPECT_EQ(doc.Anchors()[k].source, expected[k].source) << k;
    EXPECT_EQ(doc.Anchors()[k].kind, expected[k].kind) << k;
  }
  EXPECT_EQ(doc.Anchors()[2].pair, doc.Anchors()[3].pair);
  EXPECT_GT(doc.Anchors()[2].pair, 0);
}

// Source that stands inside a field's result, a section break with the settings after it, and
// a bookmark's two halves as a pair; each kept at its place.
TEST(RtfReaderTest, KeepsGroupsInFieldResultsSectionsAndBookmarks) {
  struct Kept {
    std::size_t pos;
    const char* source;
    AnchorKind kind;
  };
  struct Case {
    const char* rtf;
    const char* text;
    std::vector<Kept> kept;
  };
  const Case cases[] = {
      {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt {\*\shppict{\pict\pngblip 0102}}}} end})",
       " end",
       {{0, R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt )", AnchorKind::Object},
        {0, R"({\*\shppict{\pict\pngblip 0102}})", AnchorKind::Object},
        {0, "}}", AnchorKind::Object}}},
      {R"({\rtf1 {\field{\*\fldinst REF k}{\fldrslt a{\*\bkmkstart k}b{\*\bkmkend k}}}})",
       "ab",
       {{0, R"({\field{\*\fldinst REF k}{\fldrslt )", AnchorKind::Object},
        {1, R"({\*\bkmkstart k})", AnchorKind::Object},
        {2, R"({\*\bkmkend k})", AnchorKind::Object},
        {2, "}}", AnchorKind::Object}}},
      {R"({\rtf1 one\sect\sectd\lndscpsxn\pgwsxn15840\pard two\par})",
       "one\r\ntwo\r\n",
       {{3, "\\sect ", AnchorKind::ParagraphEnd},
        {5, "\\pard ", AnchorKind::Paragraph},
        {5, "\\sectd\\lndscpsxn\\pgwsxn15840", AnchorKind::Paragraph}}},
  };
  for (const Case& c : cases) {
    Document doc;
    std::string error;
    ASSERT_TRUE(ReadRtf(c.rtf, doc, error));
    EXPECT_EQ(doc.Utf8Text(), c.text) << c.rtf;
    ASSERT_EQ(doc.Anchors().size(), c.kept.size()) << c.rtf;
    for (std::size_t k = 0; k < c.kept.size(); ++k) {
      EXPECT_EQ(doc.Anchors()[k].pos, c.kept[k].pos) << c.rtf << " " << k;
      EXPECT_EQ(doc.Anchors()[k].source, c.kept[k].source) << c.rtf << " " << k;
      EXPECT_EQ(doc.Anchors()[k].kind, c.kept[k].kind) << c.rtf << " " << k;
    }
  }
  Document doc;
  std::string error;
  ASSERT_TRUE(ReadRtf(R"({\rtf1 {\*\bkmkstart k}a{\*\bkmkend j}b{\*\bkmkend k}c})", doc, error));
  ASSERT_EQ(doc.Anchors().size(), 3u);
  EXPECT_GT(doc.Anchors()[0].pair, 0);
  EXPECT_EQ(doc.Anchors()[0].pair, doc.Anchors()[2].pair);
  EXPECT_EQ(doc.Anchors()[1].pair, 0);  // an end without its start
}

TEST(RtfReaderTest, KeepsParagraphSettingsAndTableStructure) {
  Document doc;
  std::string error;
  ASSERT_TRUE(
      ReadRtf(R"({\rtf1\pard\qc\li720 centred\par still\par\pard\ql left\par)"
              R"(\trowd\trgaph108\cellx1000\cellx2000\pard\intbl a\cell b\cell\row\pard after})",
              doc, error));
  ASSERT_EQ(doc.Utf8Text(), "centred\r\nstill\r\nleft\r\na\r\nb\r\nafter");
  std::vector<std::string> sources;
  std::vector<std::size_t> positions;
  for (const Anchor& anchor : doc.Anchors()) {
    sources.push_back(anchor.source);
    positions.push_back(anchor.pos);
  }
  EXPECT_EQ(sources,
            (std::vector<std::string>{"\\pard\\qc\\li720 ", "\\pard\\ql ",
                                      "\\trowd\\trgaph108\\cellx1000\\cellx2000", "\\pard\\intbl ",
                                      "\\cell ", "\\cell ", "\\row ", "\\pard "}));
  EXPECT_EQ(positions, (std::vector<std::size_t>{0, 16, 22, 22, 23, 26, 28, 28}));
  EXPECT_EQ(doc.Anchors()[4].kind, AnchorKind::ParagraphEnd);
}

TEST(RtfReaderTest, SurvivesHostileInput) {
  const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}');
  const std::string words = "{\\rtf1 \\uc999999999\\u65 x\\bin999999999999 tail";
  const std::string longWord = "{\\rtf1 \\" + std::string(5000, 'a') + "99999999999999999 y}";
  const std::string unclosed = "{\\rtf1 {\\pict abc{\\field{\\*\\fldinst X}{\\fldrslt r";
  for (const std::string& rtf : {deep, words, longWord, unclosed}) {
    Document doc;
    std::string error;
    EXPECT_TRUE(ReadRtf(rtf, doc, error));
  }
  Document doc;
  std::string error;
  ASSERT_TRUE(ReadRtf(deep, doc, error));
  EXPECT_EQ(doc.Utf8Text(), "");  // beyond the depth bound nothing is interpreted
  ASSERT_TRUE(ReadRtf(unclosed, doc, error));
  EXPECT_TRUE(doc.Anchors().empty());  // an unfinished kept group is incomplete source
}

}  // namespace
}  // namespace trovex::richtext
