// WriteRtf: what it writes reads back to the same text, formats and kept source.
#include "trovex/richtext/rtf_writer.h"

#include <gtest/gtest.h>

#include "trovex/richtext/rtf_reader.h"

namespace trovex::richtext {
namespace {

Document Read(std::string_view rtf) {
  Document doc;
  std::string error;
  EXPECT_TRUE(ReadRtf(rtf, doc, error)) << rtf;
  return doc;
}

void ExpectSameDocument(const Document& a, const Document& b) {
  EXPECT_EQ(a.Text(), b.Text());
  ASSERT_EQ(a.Length(), b.Length());
  for (std::size_t pos = 0; pos < a.Length(); ++pos) {
    const CharFormat& fa = a.FormatAt(pos);
    const CharFormat& fb = b.FormatAt(pos);
    EXPECT_EQ(fa.halfPoints, fb.halfPoints) << pos;
    EXPECT_EQ(fa.bold, fb.bold) << pos;
    EXPECT_EQ(fa.italic, fb.italic) << pos;
    EXPECT_EQ(fa.underline, fb.underline) << pos;
    EXPECT_EQ(fa.strike, fb.strike) << pos;
    EXPECT_EQ(fa.color, fb.color) << pos;
    ASSERT_GE(fa.font, 0);
    ASSERT_GE(fb.font, 0);
    EXPECT_EQ(a.Fonts()[fa.font].name, b.Fonts()[fb.font].name) << pos;
    EXPECT_EQ(a.Fonts()[fa.font].charset, b.Fonts()[fb.font].charset) << pos;
  }
  // The kept source, but for the paragraph start a save may add to the first paragraph.
  auto kept = [](const Document& doc) {
    std::vector<std::pair<std::size_t, std::string>> anchors;
    for (const Anchor& anchor : doc.Anchors()) {
      if (anchor.pos != 0 || anchor.kind != AnchorKind::Paragraph) {
        anchors.emplace_back(anchor.pos, anchor.source);
      }
    }
    return anchors;
  };
  EXPECT_EQ(kept(a), kept(b));
}

TEST(RtfWriterTest, RoundTripIsAFixedPoint) {
  const char* sources[] = {
      R"({\rtf1 plain})",
      (R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman\fcharset204 Times Cyr;}})"
       R"({\colortbl ;\red255\green0\blue0;}\pard a{\b\i\ul\strike\fs40\cf1 b}\f1 \'c6\u1046?\par)"
       R"(\f0 G\'f6\'dfe \u8364? \u-10179?\u-8704? {\ } \\ \tab\line end\par})"),
      (R"({\rtf1{\fonttbl{\f3 X;}}{\stylesheet{\s0 Normal;}}\viewkind4\pard A{\pict\wmetafile8 0a0b}B)"
       R"({\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt{\ul\cf1 here}}}C{\footnote\ftnalt n}\page D})"),
      R"({\rtf1 truncated {\b bold {\pict 01)",
      R"({\rtf1\ansicpg1250{\fonttbl{\f0\fcharset238 CE;}}\f0 \'e8\'9e})",
      R"({\rtf1 one\sect\sectd\lndscpsxn\pard two\par})",
      R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt {\*\shppict{\pict\pngblip 0102}}}} end})",
      R"({\rtf1\uc2 a{\footnote \u8364??x}{\field{\*\fldinst S \u8364??}{\fldrslt r\u8364??s}}})",
  };
  for (const char* source : sources) {
    const Document first = Read(source);
    const std::string written = WriteRtf(first);
    const Document second = Read(written);
    ExpectSameDocument(first, second);
    EXPECT_EQ(WriteRtf(second), written) << source;
  }
}

TEST(RtfWriterTest, WritesTheHeaderTablesAndEscapes) {
  Document doc = Read(R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red1\green2\blue3;}x})");
  doc.ReplaceRange(1, 0, U"{\\}\u00e4\u20ac\u0416\r\n", doc.FormatAt(0));
  doc.Mark(0, 1);
  const std::string rtf = WriteRtf(doc);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"), std::string::npos) << rtf;
  // The colours read keep their places; the red of the marks is added.
  EXPECT_NE(rtf.find("{\\colortbl;\\red1\\green2\\blue3;\\red255\\green0\\blue0;}"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\b\\cf2 x"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\{\\\\\\}\\'e4\\'80\\u1046?\\par\r\n"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
}

// What a save must write for a second reading, by any reader, to find what the first found.
TEST(RtfWriterTest, WritesKeptSourceSoThatItReadsAlike) {
  struct Case {
    const char* rtf;
    const char* written;  // a part of the save
  };
  const Case cases[] = {
      // A section break and its settings, at their place.
      {R"({\rtf1 one\sect\sectd\lndscpsxn\pard two\par})",
       "one\\sect \\pard \\sectd\\lndscpsxn\\plain\\f0\\fs24 two\\par"},
      // A picture inside a field's result.
      {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt {\*\shppict{\pict\pngblip 0102}}}} end})",
       R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt {\*\shppict{\pict\pngblip 0102}}}})"},
      // Kept groups read under \uc2 say so, as the save is read under \uc1.
      {R"({\rtf1\uc2 a{\footnote \u8364??x}b})", R"({\footnote\uc2 \u8364??x})"},
      {R"({\rtf1\uc2 a{\*\bkmkstart \u8364??}b})", R"({\*\bkmkstart\uc2 \u8364??})"},
      {R"({\rtf1\uc2 {\field{\*\fldinst S \u8364??}{\fldrslt r}}})",
       R"({\field\uc2{\*\fldinst S \u8364??}{\fldrslt \uc1\plain)"},
      {R"({\rtf1\uc0 a{\footnote \u8364 x}b})", R"({\footnote\uc0 \u8364 x})"},
      {R"({\rtf1\uc2 a{\footnote x}b})", R"({\footnote x})"},  // nothing to count
      // Runs in a font of another code page write Unicode, which no code page misreads.
      {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \u228?\'e4})",
       "\\u228?\\u1076?"},
      // A double-byte character is saved whole.
      {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset128 MS Gothic;}}\f1 \'83\'4e})", "\\u12463?"},
      // An object keeps its source around its result.
      {R"({\rtf1 a{\object\objemb{\*\objdata 0105}{\result r}}b})",
       R"({\object\objemb{\*\objdata 0105}{\result \uc1\plain)"},
  };
  for (const Case& c : cases) {
    const Document first = Read(c.rtf);
    const std::string written = WriteRtf(first);
    EXPECT_NE(written.find(c.written), std::string::npos) << c.rtf << "\n" << written;
    const Document second = Read(written);
    ExpectSameDocument(first, second);
    EXPECT_EQ(WriteRtf(second), written) << c.rtf;
  }
}

// A font name holds any character: ";" (as \'3b or \u59), braces, backslashes, letters beyond
// ASCII. Written escaped, read back whole, save after save.
TEST(RtfWriterTest, FontNamesSurviveSaves) {
  const Document first =
      Read(R"({\rtf1{\fonttbl{\f0 A\u59?B;}{\f1 semi\'3bcolon;}{\f2 \{x\};}{\f3 back\\slash;})"
           R"({\f4 Gr\'f6\'dfe \u1046?;}{\f5\fcharset204 \u1064?\'f0;}})"
           R"(\f0 a\f1 b\f2 c\f3 d\f4 e\f5 f})");
  const std::vector<std::string> names = {"A;B",         "semi;colon", "{x}",
                                          "back\\slash", "Größe Ж",    "Шр"};
  std::vector<std::string> read;
  for (const Font& font : first.Fonts()) read.push_back(font.name);
  ASSERT_EQ(read, names);
  Document doc = first;
  std::string written;
  for (int save = 1; save <= 3; ++save) {
    written = WriteRtf(doc);
    doc = Read(written);
    read.clear();
    for (const Font& font : doc.Fonts()) read.push_back(font.name);
    EXPECT_EQ(read, names) << "save " << save << "\n" << written;
    ExpectSameDocument(first, doc);
  }
  EXPECT_NE(written.find(R"({\fonttbl{\f0\fnil\fcharset0 A\'3bB;})"
                         R"({\f1\fnil\fcharset0 semi\'3bcolon;})"
                         R"({\f2\fnil\fcharset0 \'7bx\'7d;})"
                         R"({\f3\fnil\fcharset0 back\'5cslash;})"
                         R"({\f4\fnil\fcharset0 Gr\'f6\'dfe \u1046?;})"
                         R"({\f5\fnil\fcharset204 \u1064?\u1088?;}})"),
            std::string::npos)
      << written;
}

TEST(RtfWriterTest, AnEmptyDocumentWritesAWellFormedFile) {
  const Document empty;
  const std::string rtf = WriteRtf(empty);
  const Document back = Read(rtf);
  EXPECT_EQ(back.Length(), 0u);
  EXPECT_EQ(WriteRtf(back), rtf);
}

}  // namespace
}  // namespace trovex::richtext
