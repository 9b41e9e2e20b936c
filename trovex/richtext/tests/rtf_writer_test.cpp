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

TEST(RtfWriterTest, AnEmptyDocumentWritesAWellFormedFile) {
  const Document empty;
  const std::string rtf = WriteRtf(empty);
  const Document back = Read(rtf);
  EXPECT_EQ(back.Length(), 0u);
  EXPECT_EQ(WriteRtf(back), rtf);
}

}  // namespace
}  // namespace trovex::richtext
