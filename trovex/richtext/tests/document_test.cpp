// Document: edits keep formats and kept source in step with the text.
#include "trovex/richtext/document.h"

#include <gtest/gtest.h>

#include "trovex/richtext/rtf_reader.h"
#include "trovex/richtext/rtf_writer.h"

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
      {2, 1, U"", {2, 4}},    // deleting C leaves the picture before it
      {2, 1, U"xy", {2, 6}},  // replacing C puts the new text after the picture
      {1, 2, U"", {3}},       // deleting B and C takes the picture between them
      {3, 2, U"", {2, 3}},    // a range to the end leaves the anchor at the end
      {0, 5, U"new", {3}},    // so does removing everything; the picture goes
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

// An edit takes only the kept source inside its range, never half of a pair, and undoing it (the
// old text back, then what it took) gives the document as it was; each through reader, model
// edit and writer.
TEST(DocumentTest, EditsKeepTheSourceAroundThemAndUndoPutsBackWhatTheyTook) {
  struct Case {
    const char* rtf;
    std::size_t start;
    std::size_t removed;
    const char32_t* inserted;
    std::vector<const char*> kept;  // in the saved source
    std::vector<const char*> gone;
  };
  const Case cases[] = {
      // Replace "Foo" by "Bar": what stands right before it stays.
      {R"({\rtf1 See {\pict\pngblip 0102}Foo here.\par})",
       4,
       3,
       U"Bar",
       {R"({\pict\pngblip 0102}\plain\f0\fs24 Bar here.)"},
       {}},
      {R"({\rtf1 x\page Foo})", 1, 3, U"Bar", {"\\page \\plain\\f0\\fs24 Bar"}, {}},
      {R"({\rtf1 {\*\bkmkstart k}Foo{\*\bkmkend k}})",
       0,
       3,
       U"Bar",
       {R"({\*\bkmkstart k}\uc1\plain\f0\fs24 Bar{\*\bkmkend k})"},
       {}},
      // A range that takes a bookmark's start takes its end too, and the reverse.
      {R"({\rtf1 a{\*\bkmkstart k}Foo{\*\bkmkend k} b})",
       0,
       2,
       U"",
       {" b"},
       {"bkmkstart", "bkmkend"}},
      {R"({\rtf1 a{\*\bkmkstart k}Foo{\*\bkmkend k} b})",
       3,
       2,
       U"",
       {"aF"},
       {"bkmkstart", "bkmkend"}},
      // Select all, Delete: the source at the very start and end stays, the rest goes.
      {(R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}} See {\pict\pngblip 0102}Foo)"
        R"(\par\pard\qc centred\par{\object o}})"),
       0,
       23,
       U"",
       {"{\\object o}"},
       {"HYPERLINK", "pict", "\\qc"}},
  };
  for (const Case& c : cases) {
    const Document original = Read(c.rtf);
    Document doc = original;
    const std::u32string removedText = original.Text().substr(c.start, c.removed);
    const EditTrace trace = doc.ReplaceRange(c.start, c.removed, c.inserted, doc.FormatAt(c.start));
    const std::string saved = WriteRtf(doc);
    for (const char* part : c.kept) EXPECT_NE(saved.find(part), std::string::npos) << part << saved;
    for (const char* part : c.gone) EXPECT_EQ(saved.find(part), std::string::npos) << part << saved;
    // A second reading of the save finds the same kept source (a save may add a paragraph start).
    auto kept = [](const Document& d) {
      std::vector<std::pair<std::size_t, std::string>> anchors;
      for (const Anchor& anchor : d.Anchors()) {
        if (anchor.kind != AnchorKind::Paragraph) anchors.emplace_back(anchor.pos, anchor.source);
      }
      return anchors;
    };
    EXPECT_EQ(kept(Read(saved)), kept(doc)) << saved;

    // Undone at once, and after another edit undone in between (typing at the end).
    const std::u32string insertedText(c.inserted);
    for (const bool editBetween : {false, true}) {
      Document undone = doc;
      if (editBetween) {
        const std::size_t end = undone.Length();
        EXPECT_TRUE(undone.ReplaceRange(end, 0, U"z", undone.DefaultFormat()).Empty());
        EXPECT_TRUE(undone.ReplaceRange(end, 1, U"", undone.DefaultFormat()).taken.empty());
      }
      const EditTrace back =
          undone.ReplaceRange(c.start, insertedText.size(), removedText, doc.FormatAt(c.start));
      EXPECT_TRUE(back.taken.empty());
      undone.Restore(trace);
      EXPECT_EQ(undone.Text(), original.Text());
      EXPECT_EQ(WriteRtf(undone), WriteRtf(original)) << c.rtf << " " << editBetween;
    }
  }
}

// The control reports a replacement as a removal and then an insertion: the new text still goes
// between the source that stood before the old text and the source that stood after it.
TEST(DocumentTest, TextInsertedWhereTextWasRemovedTakesItsPlace) {
  Document doc = Read(R"({\rtf1 a{\pict 01}Foo{\object x}b})");
  ASSERT_EQ(AnchorPositions(doc), (std::vector<std::size_t>{1, 4}));
  const EditTrace removal = doc.ReplaceRange(1, 3, U"", doc.DefaultFormat());
  EXPECT_TRUE(removal.taken.empty());
  EXPECT_EQ(removal.closedUp, (std::vector<std::size_t>{1}));
  EXPECT_EQ(AnchorPositions(doc), (std::vector<std::size_t>{1, 1}));
  doc.ReplaceRange(1, 0, U"Bar", doc.DefaultFormat());
  EXPECT_EQ(AnchorPositions(doc), (std::vector<std::size_t>{1, 4}));
  // Any other edit in between ends that: the text goes after both.
  doc.ReplaceRange(1, 3, U"", doc.DefaultFormat());
  doc.ReplaceRange(2, 0, U"!", doc.DefaultFormat());
  doc.ReplaceRange(1, 0, U"Baz", doc.DefaultFormat());
  EXPECT_EQ(AnchorPositions(doc), (std::vector<std::size_t>{1, 1}));
  EXPECT_EQ(doc.Utf8Text(), "aBazb!");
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
