// Document: edits keep formats and kept source in step with the text.
#include "trovex/richtext/document.h"

#include <gtest/gtest.h>

#include "trovex/richtext/rtf_reader.h"

namespace trovex::richtext {
namespace {

Document Read(std::string_view rtf) {
  Document doc;
  std::string error;
  EXPECT_TRUE(ReadRtf(rtf, doc, error));
  return doc;
}

std::vector<std::size_t> AnchorPositions(const Document& doc) {
  std::vector<std::size_t> positions;
  for (const Anchor& anchor : doc.Anchors()) positions.push_back(anchor.pos);
  return positions;
}

TEST(DocumentTest, ReplaceRangeKeepsTheFormatsAroundIt) {
  Document doc = Read(R"({\rtf1 ab{\b cd}ef})");
  CharFormat italic = doc.DefaultFormat();
  italic.italic = true;
  doc.ReplaceRange(3, 2, U"XYZ", italic);  // "d" and "e" give way
  EXPECT_EQ(doc.Utf8Text(), "abcXYZf");
  EXPECT_TRUE(doc.FormatAt(2).bold);
  EXPECT_TRUE(doc.FormatAt(4).italic);
  EXPECT_FALSE(doc.FormatAt(6).bold || doc.FormatAt(6).italic);
  const std::vector<FormatRun> runs = doc.Runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].start, 2u);
  EXPECT_EQ(runs[1].length, 1u);
  // Out of range: clipped or ignored.
  doc.ReplaceRange(100, 1, U"x", italic);
  doc.ReplaceRange(6, 100, U"", italic);
  EXPECT_EQ(doc.Utf8Text(), "abcXYZ");
  EXPECT_EQ(doc.FormatAt(1000), doc.FormatAt(5));
}

TEST(DocumentTest, AnchorsFollowTheTextAndGoWithTheirRange) {
  struct Case {
    std::size_t start;
    std::size_t removed;
    const char32_t* inserted;
    std::vector<std::size_t> positions;
  };
  // Text "ABCDE" with a picture before C (2) and one at the end (5).
  const Case cases[] = {
      {0, 0, U"xy", {4, 7}},  // inserting before moves both
      {2, 0, U"xy", {2, 7}},  // inserting at an anchor puts the text after it
      {1, 1, U"", {1, 4}},    // deleting B leaves both
      {2, 1, U"", {4}},       // deleting C takes the picture before it
      {3, 2, U"", {2}},       // a range to the end takes the anchor at the end
      {0, 5, U"new", {}},
  };
  for (const Case& c : cases) {
    Document doc = Read(R"({\rtf1 AB{\pict 01}CDE{\object x}})");
    ASSERT_EQ(AnchorPositions(doc), (std::vector<std::size_t>{2, 5}));
    doc.ReplaceRange(c.start, c.removed, c.inserted, doc.DefaultFormat());
    EXPECT_EQ(AnchorPositions(doc), c.positions) << c.start << "+" << c.removed;
  }
}

TEST(DocumentTest, ParagraphAnchorsGoWithTheirParagraphEnds) {
  struct Case {
    std::size_t start;
    std::size_t removed;
    const char32_t* inserted;
    std::vector<std::size_t> positions;
  };
  // "A\r\nB\r\nC": settings of the first paragraph (0) and of the second (3), and the cell end
  // written instead of the paragraph end after B (4).
  const Case cases[] = {
      {1, 2, U"", {0, 2}},      // joining the first two paragraphs drops the second's settings
      {0, 1, U"", {0, 2, 3}},   // the first paragraph's settings stay while it does
      {4, 0, U"x", {0, 3, 5}},  // text typed before the cell end moves it
      {4, 2, U"", {0, 3}},      // deleting the cell end's paragraph end takes it
      {3, 0, U"x", {0, 3, 5}},  // text at a paragraph's start goes after its settings
  };
  for (const Case& c : cases) {
    Document doc = Read(R"({\rtf1\pard\qc A\par\pard B\cell C})");
    ASSERT_EQ(AnchorPositions(doc), (std::vector<std::size_t>{0, 3, 4}));
    ASSERT_EQ(doc.Anchors()[2].kind, AnchorKind::ParagraphEnd);
    doc.ReplaceRange(c.start, c.removed, c.inserted, doc.DefaultFormat());
    EXPECT_EQ(AnchorPositions(doc), c.positions) << c.start << "+" << c.removed;
  }
}

TEST(DocumentTest, AFieldLosesBothHalvesWhenOneGoes) {
  Document doc = Read(R"({\rtf1 a{\field{\*\fldinst X}{\fldrslt link}}b})");
  ASSERT_EQ(AnchorPositions(doc), (std::vector<std::size_t>{1, 5}));
  Document kept = doc;
  kept.ReplaceRange(2, 2, U"", doc.DefaultFormat());  // inside the result
  EXPECT_EQ(AnchorPositions(kept), (std::vector<std::size_t>{1, 3}));
  doc.ReplaceRange(0, 2, U"", doc.DefaultFormat());  // takes the opening half
  EXPECT_TRUE(doc.Anchors().empty());
  EXPECT_EQ(doc.Utf8Text(), "inkb");
}

TEST(DocumentTest, MarkMakesBoldRedAndLeavesTheRest) {
  Document doc = Read(R"({\rtf1 one {\i two} three})");
  doc.Mark(4, 5);  // "two t"
  for (std::size_t pos = 0; pos < doc.Length(); ++pos) {
    const bool marked = pos >= 4 && pos < 9;
    EXPECT_EQ(doc.FormatAt(pos).bold, marked) << pos;
    EXPECT_EQ(doc.FormatAt(pos).color == std::optional<Rgb>(kMarkRed), marked) << pos;
  }
  EXPECT_TRUE(doc.FormatAt(5).italic);  // other properties stay
  EXPECT_FALSE(doc.FormatAt(8).italic);
  FormatChange change;
  change.halfPoints = 40;
  change.color = std::optional<Rgb>();
  doc.ApplyFormat(0, 100, change);
  EXPECT_EQ(doc.FormatAt(5).halfPoints, 40);
  EXPECT_FALSE(doc.FormatAt(5).color.has_value());
  EXPECT_TRUE(doc.FormatAt(5).bold);
}

TEST(DocumentTest, AnsiTextHasOneBytePerCharacter) {
  Document doc = Read(R"({\rtf1 \'e4\u8364?\u1046?\par x})");
  EXPECT_EQ(doc.AnsiText(), "\xE4\x80?\r\nx");
  EXPECT_EQ(doc.Length(), doc.AnsiText().size());
}

}  // namespace
}  // namespace trovex::richtext
