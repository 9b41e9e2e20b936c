// The viewer window, shown offscreen beside a stand-in for the main window: loading, marking,
// editing, replacing and saving real files.
#include "anzeige.h"

#include <gtest/gtest.h>
#include <platform/beep.h>
#include <platform/fault.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <platform/codepage.h>

#include <trovex/file_text.h>
#include <trovex/richtext/rtf_reader.h>
#include <trovex/text_encoding.h>

#include "viewer_edit.h"
#include "workbench_testing/message_boxes.h"
#include "workbench_testing/utf16_bytes.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex::viewer {
namespace {

using testing::TempTree;

// The main window as far as the viewer reaches it.
class FakeMainWindow : public app::MainWindowLink {
 public:
  // The reference is kept for the life of this object, so the viewer has to be built first;
  // SetMainWindow then closes the circle from the other side.
  explicit FakeMainWindow(Anzeige& viewer) : viewer_(viewer) {}

  // A load in a test goes through here, as one started by the main window would. The mode is
  // searched for the letter F after LoadFile has returned, so a load with "F" ends with
  // nextEnabled false whatever the viewer reported while loading, while "L" leaves the viewer's
  // own report standing.
  void Anzeigen(const std::string& name, std::string_view mode) override {
    viewer_.LoadFile(name, mode);
    if (mode.find('F') != std::string_view::npos) SetPrevNextEnabled(false);
  }
  void MarkText(int) override {}
  void cmdPrev_Click() override { ++prevClicks; }
  void cmdNext_Click() override { ++nextClicks; }
  void cmdEnd_Click() override { ++endClicks; }
  void SetNextEnabled(bool enabled) override { nextEnabled = enabled; }
  // Both setters write the same flag. A test can therefore read nextEnabled after either call, but
  // cannot tell from it which of the two was made.
  void SetPrevNextEnabled(bool enabled) override { nextEnabled = enabled; }
  std::string SearchBoxText() const override { return searchBox; }
  std::string ReplacementBoxText() const override { return replacementBox; }
  std::string CurrentFolder() const override { return folder; }
  // Folder and name are joined with a bar so that one string comparison covers both, for example
  // "...\Folder|notes.xyz".
  void FollowFile(const std::string& followFolder, const std::string& lowerName) override {
    followed.push_back(followFolder + "|" + lowerName);
  }

  // Tests fill these strings before a click, since the viewer asks for them through the getters at
  // the time it needs them. An empty replacementBox matters as well: it sends the viewer to the
  // clipboard, or to the question about deleting.
  std::string searchBox, replacementBox, folder;
  std::vector<std::string> followed;
  bool nextEnabled = false;
  int prevClicks = 0, nextClicks = 0, endClicks = 0;

 private:
  Anzeige& viewer_;
};

// Each test gets its own folder, state, viewer and main window. The viewer and the test work on
// the same state_, so a test prepares a search by writing to it and judges the outcome by reading
// Marks, MarkUpper and Modified back.
class AnzeigeTest : public ::testing::Test {
 protected:
  // The null pointer is the geometry service, so this viewer runs without one. main_ needs a
  // finished viewer_, which is why the link back is set in the body and not in the viewer's
  // constructor.
  AnzeigeTest() : viewer_(state_, nullptr), main_(viewer_) {
    viewer_.SetMainWindow(&main_);
    // The clipboard belongs to the whole process and is a source of replacement text, so text left
    // by an earlier test would turn a deletion into a replacement.
    QApplication::clipboard()->clear();
    viewer_.show();
  }
  ~AnzeigeTest() override {
    state_.Exiting = true;  // the window closes with the test, not the program
    // The environment and the file faults outlive the fixture. Both are put back here so that a
    // test that stopped early, with real message boxes switched on or a fault armed, does not
    // disturb the next one.
    setenv("WORKBENCH_BATCH", "1", 1);
    platform::fault::ClearFileFaults();
  }

  // Loads a file from the result list with search text.
  void LoadWithMarks(std::string_view relative, std::string_view content, std::string search) {
    // The file and the search must both be in place before Anzeigen, because the marks are made
    // during the load. SearchLength is set beside SearchText and has to agree with it. Modified is
    // cleared at the end so that a later true value can come from the test's own edits alone.
    tree_.Write(relative, content);
    state_.SearchText = search;
    state_.SearchLength = search.size();
    state_.CurrentMark = 0;
    main_.Anzeigen(tree_.Path(relative), "L");
    state_.Modified = false;
  }

  // This works for text Windows-1252 can hold; if AnsiText reports failure, the calling test
  // fails. Tests with other scripts compare Utf8Text instead.
  std::string Shown() const {
    std::string text;
    EXPECT_TRUE(viewer_.RichTextBox1()->AnsiText(text));
    return text;
  }

  // MarkUpper is the index of the last mark in use, not a count: 3 means four marks and -1 means
  // none. Marks may hold more entries than that, so tests should compare this result and not the
  // vector itself.
  std::vector<std::int32_t> Recorded() const {
    const auto count = static_cast<std::size_t>(std::max(state_.MarkUpper + 1, 0));
    EXPECT_LE(count, state_.Marks.size()) << "MarkUpper beyond the recorded marks";
    // The expectation above does not stop the test, so the smaller of the two counts is used to
    // keep the copy inside the vector even when that expectation has failed.
    return {state_.Marks.begin(), state_.Marks.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(count, state_.Marks.size()))};
  }

  // The whole text arrives in a single key press with no key code, as an input method might
  // deliver it. That makes it possible to test several characters brought by one key, and
  // characters no key constant exists for. sendEvent returns after the control has handled the
  // press, so the result can be checked at once.
  void Type(const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(viewer_.RichTextBox1(), &press);
  }

  // The next message box is answered with button; batch mode is left so that it is a real one.
  static void AnswerNextBox(QMessageBox::StandardButton button, QString* text = nullptr) {
    // Batch mode must be off before the viewer asks, otherwise no box would appear to be answered.
    // The handler switches it on again as soon as it runs, so a further question in the same test
    // is answered by batch mode. The handler keeps the text pointer, so the string has to live
    // until the box has been shown.
    setenv("WORKBENCH_BATCH", "0", 1);
    workbench::testing::AnswerBoxes({[button, text](QMessageBox& box) {
      if (text) *text = box.text();
      setenv("WORKBENCH_BATCH", "1", 1);
      return box.button(button);
    }});
  }

  // The order of these members matters: they are built from top to bottom and destroyed from
  // bottom to top, and viewer_ takes state_ while main_ takes viewer_.
  TempTree tree_;
  AppState state_;
  Anzeige viewer_;
  FakeMainWindow main_;
};

TEST_F(AnzeigeTest, KeepsEveryByteOfAPlainFile) {
  std::string content;
  // Running through all 256 values brings in NUL, lone control characters and the values
  // Windows-1252 leaves unassigned, which a conversion to the control's UTF-8 and back could
  // easily lose.
  for (int b = 0; b < 256; ++b) content += static_cast<char>(b);
  content += "crlf\r\nlone cr\rlone lf\nnul\0inside\x81\x8D\x8F\x90\x9D end";
  content += std::string("\0", 1) + "no final newline";
  tree_.Write("all.bin", content);
  main_.Anzeigen(tree_.Path("all.bin"), "F");
  // One byte is one character in Windows-1252, so the character count has to equal the file size
  // although the control needs two or three bytes for many of them.
  EXPECT_EQ(viewer_.RichTextBox1()->CharLength(), content.size());
  EXPECT_EQ(state_.ViewerTextLength, content.size());

  // An edit made and taken back leaves the bytes as they were.
  viewer_.RichTextBox1()->SelectChars(300, 0);
  Type(QStringLiteral("x"));
  QTest::keyClick(viewer_.RichTextBox1(), Qt::Key_Backspace);
  // Taking the edit back does not clear Modified, so the save that follows has a reason to write
  // and the comparison is made with a newly written file.
  EXPECT_TRUE(state_.Modified);
  // Command1_Click takes the button's index in the row: 0 opens, 1 saves, 2 and 3 go to the next
  // and previous mark, 4 replaces, 5 replaces all, 6 closes and 7 is About.
  viewer_.Command1_Click(1);
  EXPECT_FALSE(state_.Modified);
  EXPECT_EQ(tree_.Read("all.bin"), content);
}

TEST_F(AnzeigeTest, MarksFromTheResultListAndEnablesNext) {
  struct Case {
    const char* fault;
    std::string content, search;
    std::vector<std::int32_t> marks;
  };
  // In "abab" the mark at 0 covers 0 and 1, and the scan goes on at 3, one past the character
  // behind the mark. The second "ab" starts at 2 and is therefore not marked. In the second case
  // CR and LF each count as one position, which gives 7 for the first occurrence: five letters and
  // two line-end characters stand before it.
  const Case cases[] = {
      {"abab: the scan resumes one past a mark", "abab", "ab", {0}},
      {"four occurrences behind line ends and high bytes, any case",
       "\xC4rger\r\nFOO \x80\rfoo\n\x81 foo\r\n\r\nfOo",
       "foo",
       {7, 13, 19, 26}},
      {"no occurrence", "nothing here", "zz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // The beep counter runs on for the whole process, so tests take its value first and compare
    // the difference.
    const int beepsBefore = platform::BeepCount();
    LoadWithMarks("marks.txt", c.content, c.search);
    EXPECT_EQ(Recorded(), c.marks);
    EXPECT_EQ(viewer_.Command1(2)->isEnabled(), !c.marks.empty());
    EXPECT_EQ(main_.nextEnabled, !c.marks.empty());
    EXPECT_EQ(platform::BeepCount() - beepsBefore, c.marks.empty() ? 1 : 0);
    ViewerEdit* edit = viewer_.RichTextBox1();
    for (const std::int32_t mark : c.marks) {
      const auto start = static_cast<std::size_t>(mark);
      EXPECT_EQ(edit->StyleAtChar(start), ViewerEdit::kMarkStyle) << mark;
      EXPECT_EQ(edit->StyleAtChar(start + c.search.size() - 1), ViewerEdit::kMarkStyle) << mark;
      // The character right behind a mark must be plain, so a mark that runs one too far is
      // noticed. For the mark at 26 this position is 29, the end of the text, where StyleAtChar
      // has to answer as well.
      EXPECT_EQ(edit->StyleAtChar(start + c.search.size()), ViewerEdit::kPlainStyle) << mark;
    }
    if (!c.marks.empty()) {
      // The first mark is selected.
      EXPECT_EQ(edit->selectedText().toStdString().size(), c.search.size());
      EXPECT_TRUE(
          edit->selectedText().compare(QString::fromStdString(c.search), Qt::CaseInsensitive) == 0);
    }
  }
}

TEST_F(AnzeigeTest, MapsCharacterPositionsToTheControlsBytes) {
  // Ä, € and é take 2, 3 and 2 bytes in the control; CR and LF are characters of their own.
  ViewerEdit* edit = viewer_.RichTextBox1();
  edit->SetAnsiText("\xC4x\r\n\x80y\xE9z");
  // There is one entry more than there are characters: the last, 12, is the position behind the
  // text. The step from 5 to 8 is the euro sign, those from 0 to 2 and from 9 to 11 are the umlaut
  // and the accented letter.
  const std::vector<std::size_t> bytes{0, 2, 3, 4, 5, 8, 9, 11, 12};
  for (std::size_t c = 0; c < bytes.size(); ++c) {
    EXPECT_EQ(edit->CharToByte(c), bytes[c]) << c;
    // The way back is checked at character starts and at the end of the text; positions inside a
    // character are not covered here.
    EXPECT_EQ(edit->ByteToChar(bytes[c]), c) << c;
  }
  // The list repeats 4 and falls from 8 to 6 and from 6 to 1. An implementation that walks the
  // text once and carries on from the last position would give wrong values there unless it starts
  // again.
  const std::vector<std::size_t> batch{0, 1, 4, 4, 8, 6, 1, 5};
  EXPECT_EQ(edit->CharsToBytes(batch), (std::vector<std::size_t>{0, 2, 5, 5, 12, 9, 2, 8}))
      << "a batch maps as one position at a time, also where it goes back";
}

TEST_F(AnzeigeTest, MarksMoveWithTypingBehindTheCaretOnly) {
  LoadWithMarks("shift.txt", "ab.xab.ab...ab", "ab");
  ASSERT_EQ(Recorded(), (std::vector<std::int32_t>{0, 4, 7, 12}));
  // Position 3 lies in the gap between the first mark, which covers 0 and 1, and the second at 4,
  // so the typed character splits no mark.
  viewer_.RichTextBox1()->SelectChars(3, 0);
  Type(QStringLiteral("q"));
  // Caret 4, search length 2: marks after 6 move on, the one right behind the caret stays.
  EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{0, 4, 8, 13}));
  EXPECT_TRUE(state_.Modified);
}

// The control reports a replacement as a removal and an insertion; the marks behind it must
// move once, by the change in length, in plain and in rich text alike.
TEST_F(AnzeigeTest, AReplacementMovesTheMarksOnce) {
  struct Case {
    const char* fault;
    std::string file, content;
    bool replace;  // the Replace button with "xy", else "q" typed over the character at 3
    std::string shown;
    std::vector<std::int32_t> marks;
  };
  // In each case the new text is as long as the old, so the marks have to end where they began.
  // Acting on half of the replacement would show: removing "ab" at 0 alone would take the mark at
  // 3 down to 1.
  const Case cases[] = {
      {"Replace in plain text", "r.txt", "ab ab ab", true, "xy ab ab", {0, 3, 6}},
      {"typing over a selection in plain text",
       "t.txt",
       "ab.xab.ab...ab",
       false,
       "ab.qab.ab...ab",
       {0, 4, 7, 12}},
      {"Replace in rich text", "r.rtf", "{\\rtf1 ab ab ab}", true, "xy ab ab", {0, 3, 6}},
      {"typing over a selection in rich text",
       "t.rtf",
       "{\\rtf1 ab.xab.ab...ab}",
       false,
       "ab.qab.ab...ab",
       {0, 4, 7, 12}},
  };
  // The box is set once for the whole loop; the typing cases never press Replace and so do not
  // read it.
  main_.replacementBox = "xy";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    LoadWithMarks(c.file, c.content, "ab");
    if (c.replace) {
      // The load has left the first mark selected, so Replace acts on the occurrence at 0 without
      // any selection being made here.
      viewer_.Command1_Click(4);
    } else {
      viewer_.RichTextBox1()->SelectChars(3, 1);
      Type(QStringLiteral("q"));
    }
    ASSERT_EQ(Shown(), c.shown);
    EXPECT_EQ(Recorded(), c.marks);
    EXPECT_EQ(state_.ViewerTextLength, c.shown.size());
    // Next finds an occurrence at every mark behind the edit.
    for (const std::int32_t mark : c.marks) {
      // The mark at 0 is left out because the Replace cases have put "xy" there; its position is
      // still compared above.
      if (mark > 0) {
        EXPECT_EQ(c.shown.substr(static_cast<std::size_t>(mark), 2), "ab") << mark;
      }
    }
  }
}

// Deleted text is counted in characters, not in the bytes the control holds them in.
TEST_F(AnzeigeTest, MarksFollowTheDeletionOfUmlauts) {
  // Each umlaut is one character but two bytes in the control. Deleting both must lower the marks
  // 3 and 6 by two, to 1 and 4; counted in bytes they would fall by four and the first would
  // become negative.
  LoadWithMarks("umlauts.txt", "\xE4\xF6 ab ab", "ab");
  ASSERT_EQ(Recorded(), (std::vector<std::int32_t>{3, 6}));
  viewer_.RichTextBox1()->SelectChars(0, 2);
  QTest::keyClick(viewer_.RichTextBox1(), Qt::Key_Delete);
  EXPECT_EQ(Shown(), " ab ab");
  EXPECT_EQ(viewer_.RichTextBox1()->CharLength(), 6u);
  EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{1, 4}));
}

TEST_F(AnzeigeTest, WholeWordModeMarksAndReplacesOnlyWholeWords) {
  // This has to be set before the load, because the marks are made then.
  state_.WholeWord = true;
  // Occurrences at 1, 4, 8 and 12; whole words at 4 and 12 only.
  const std::string content = "xab ab. abx ab;";
  LoadWithMarks("words.txt", content, "ab");
  EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{4, 12}));
  // Here it tells that at least one occurrence stood as a word of its own. MarksPresent, checked
  // further down, is about occurrences of any kind.
  EXPECT_TRUE(state_.WholeWordFound);
  ViewerEdit* edit = viewer_.RichTextBox1();
  for (const std::size_t plain : {1u, 8u}) {
    EXPECT_EQ(edit->StyleAtChar(plain), ViewerEdit::kPlainStyle) << plain;
  }

  main_.replacementBox = "Q";
  const int beepsBefore = platform::BeepCount();
  // The first click takes the occurrence at 4 and shortens the text by one character, so the next
  // whole word moves from 12 to 11. The second click must find it there and pass over the "ab" in
  // "xab" and "abx".
  viewer_.Command1_Click(4);
  EXPECT_EQ(Shown(), "xab Q. abx ab;");
  viewer_.Command1_Click(4);
  EXPECT_EQ(Shown(), "xab Q. abx Q;");
  EXPECT_EQ(platform::BeepCount(), beepsBefore);
  // Occurrences remain, but no whole word: a beep, and nothing is replaced.
  viewer_.Command1_Click(4);
  EXPECT_EQ(Shown(), "xab Q. abx Q;");
  EXPECT_FALSE(state_.WholeWordFound);
  // The two flags part company here: the search text still occurs inside "xab" and "abx", but not
  // as a word.
  EXPECT_TRUE(state_.MarksPresent);
  EXPECT_EQ(platform::BeepCount() - beepsBefore, 1);

  // The load writes the original content again, so Replace All starts from four occurrences and
  // not from what the clicks above have left.
  LoadWithMarks("words.txt", content, "ab");
  viewer_.Command1_Click(5);
  EXPECT_EQ(Shown(), "xab Q. abx Q;");
  EXPECT_EQ(edit->StyleAtChar(4), ViewerEdit::kMarkStyle);
  // The second "Q" stands at 11 and not at 12, because the first replacement took one character
  // out before it. A mark placed by the old positions would miss it.
  EXPECT_EQ(edit->StyleAtChar(11), ViewerEdit::kMarkStyle);
}

TEST_F(AnzeigeTest, WholeWordModeBeepsWhenNoOccurrenceIsAWholeWord) {
  state_.WholeWord = true;
  const int beepsBefore = platform::BeepCount();
  LoadWithMarks("parts.txt", "xab abx", "ab");
  EXPECT_EQ(platform::BeepCount() - beepsBefore, 1);
  EXPECT_FALSE(state_.WholeWordFound);
  EXPECT_TRUE(state_.MarksPresent);
  // MarkUpper counts what was recorded, not what occurred, so it stays at -1 although MarksPresent
  // is true, and the Next button follows MarkUpper.
  EXPECT_EQ(state_.MarkUpper, -1);
  EXPECT_FALSE(viewer_.Command1(2)->isEnabled());
  EXPECT_EQ(viewer_.RichTextBox1()->StyleAtChar(1), ViewerEdit::kPlainStyle);
}

TEST_F(AnzeigeTest, AResultListLoadWithoutSearchTextTakesTheSearchBox) {
  tree_.Write("box.txt", "one foo two foo");
  struct Case {
    const char* fault;
    std::string searchText, box;
    std::string expectedSearch;
    std::vector<std::int32_t> marks;
  };
  // Blank boxes first: they leave the marks of an earlier load alone.
  const Case cases[] = {
      {"an empty box beeps", "", "", "", {}},
      {"a box of blanks beeps", "", "   ", "", {}},
      {"the box's text becomes the search text", "", "foo", "foo", {4, 12}},
      {"a search text already there wins", "two", "foo", "two", {8}},
  };
  // The cases share one viewer and run in the order given, so what one leaves behind is there for
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    state_.SearchText = c.searchText;
    state_.SearchLength = c.searchText.size();
    main_.searchBox = c.box;
    const int beepsBefore = platform::BeepCount();
    // The load is called directly, not through LoadWithMarks, because SearchText has to stay as
    // the case set it, empty in three of the four.
    main_.Anzeigen(tree_.Path("box.txt"), "L");
    EXPECT_EQ(Shown(), "one foo two foo");
    // With an empty search text and "foo" in the box, the viewer itself writes "foo" and its
    // length 3 into the state. Blanks are not taken over, so there both stay empty.
    EXPECT_EQ(state_.SearchText, c.expectedSearch);
    EXPECT_EQ(state_.SearchLength, c.expectedSearch.size());
    EXPECT_EQ(platform::BeepCount() - beepsBefore, c.marks.empty() ? 1 : 0);
    EXPECT_EQ(viewer_.Command1(2)->isEnabled(), !c.marks.empty());
    if (!c.marks.empty()) {
      EXPECT_EQ(Recorded(), c.marks);
    }
  }
}

TEST_F(AnzeigeTest, ShowsAndSavesARtfFileWithoutRichTextAsThePlainTextItIs) {
  // The content does not begin with the RTF header, so the file's ending alone must not send it to
  // the rich text reader. Braces and "\b" count as ordinary characters, which puts "rich" at 8.
  const std::string content = "not {\\b rich} text\r\n";
  LoadWithMarks("plain.rtf", content, "rich");
  EXPECT_EQ(Shown(), content);
  EXPECT_EQ(Recorded(), std::vector<std::int32_t>{8});
  EXPECT_EQ(viewer_.RichTextBox1()->StyleAtChar(8), ViewerEdit::kMarkStyle);
  // The edit is as long as the text it replaces and lies before the mark, so the saved file
  // differs in these three letters and nowhere else.
  viewer_.RichTextBox1()->SelectChars(0, 3);
  Type(QStringLiteral("now"));
  viewer_.Command1_Click(1);
  EXPECT_FALSE(state_.Modified);
  EXPECT_EQ(tree_.Read("plain.rtf"), "now {\\b rich} text\r\n");
}

TEST_F(AnzeigeTest, ReplaceAllInARichTextFileSavesTheReplacedTextWithItsMarks) {
  LoadWithMarks("all.rtf",
                "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Foo and \\b foo\\b0  "
                "end\\par}",
                "foo");
  main_.replacementBox = "bar";
  // Both "Foo" and the bold "foo" are taken, as the search does not look at case or at the format.
  viewer_.Command1_Click(5);
  EXPECT_EQ(Shown(), "bar and bar end\r\n");
  viewer_.Command1_Click(1);
  EXPECT_FALSE(state_.Modified);

  richtext::Document saved;
  std::string error;
  // The saved file is read back as a document and not compared as source, so the test does not
  // depend on how the writer orders its control words. It stops here on failure, since the checks
  // below need the document.
  ASSERT_TRUE(richtext::ReadRtf(tree_.Read("all.rtf"), saved, error)) << error;
  EXPECT_EQ(saved.Utf8Text(), "bar and bar end\r\n");
  // These are the first and last characters of the two replacements, at 0 to 2 and 8 to 10. The
  // positions in the next loop touch them from outside, so a format that spills over by one
  // character is noticed.
  for (const std::size_t marked : {0u, 2u, 8u, 10u}) {
    EXPECT_TRUE(saved.FormatAt(marked).bold) << marked;
    EXPECT_EQ(saved.FormatAt(marked).color, richtext::kMarkRed) << marked;
  }
  for (const std::size_t unmarked : {3u, 7u, 11u}) {
    EXPECT_FALSE(saved.FormatAt(unmarked).bold) << unmarked;
    EXPECT_FALSE(saved.FormatAt(unmarked).color.has_value()) << unmarked;
  }
}

TEST_F(AnzeigeTest, RefusesCharactersTheCodePageCannotHold) {
  tree_.Write("plain.txt", "abc");
  main_.Anzeigen(tree_.Path("plain.txt"), "F");
  state_.Modified = false;
  // The selection is part of the test: a refused character must not remove the "b" it would have
  // replaced.
  viewer_.RichTextBox1()->SelectChars(1, 1);
  const int beepsBefore = platform::BeepCount();
  Type(QString::fromUtf8("\xCE\xA9"));  // Greek capital omega
  // The first of the two characters would fit the code page, the second would not. The paste is
  // refused as a whole, so not even the "x" may appear.
  QApplication::clipboard()->setText(QString::fromUtf8("x\xE4\xB8\xAD"));
  QTest::keyClick(viewer_.RichTextBox1(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(platform::BeepCount() - beepsBefore, 2);
  EXPECT_EQ(Shown(), "abc");
  EXPECT_FALSE(state_.Modified);

  // The euro sign is a Windows-1252 character and is saved as its byte, also when one key
  // brings several characters.
  Type(QString::fromUtf8("\xE2\x82\xAC"));
  Type(QString::fromUtf8("\xC3\xA4\xC3\xA9"));
  viewer_.Command1_Click(1);
  // The "c" is joined on separately because it is a hex digit and would otherwise become part of
  // the escape before it.
  EXPECT_EQ(tree_.Read("plain.txt"), std::string("a\x80\xE4\xE9") + "c");
}

TEST_F(AnzeigeTest, ReplaceAsksBeforeDeletingAndTakesTheFirstRemainingOccurrence) {
  LoadWithMarks("r.txt", "one ab two ab", "ab");
  // With the replacement box and the clipboard both empty, Replace means deleting the marked text,
  // and that is asked first.
  viewer_.Command1_Click(4);  // batch mode: the question is answered No
  EXPECT_EQ(Shown(), "one ab two ab");

  QString question;
  // The answer has to be arranged before the click, as the click does not return until the box is
  // closed.
  AnswerNextBox(QMessageBox::Yes, &question);
  viewer_.Command1_Click(4);
  EXPECT_EQ(question.toStdString(), "Möchten Sie den markierten\r\n   Text wirklich löschen?");
  EXPECT_EQ(Shown(), "one  two ab");
  EXPECT_TRUE(state_.Modified);

  main_.replacementBox = "XY";
  viewer_.Command1_Click(4);
  EXPECT_EQ(Shown(), "one  two XY");
  // Deleting "ab" moved the second occurrence from 11 to 9, and the text put in its place carries
  // the mark.
  EXPECT_EQ(viewer_.RichTextBox1()->StyleAtChar(9), ViewerEdit::kMarkStyle);
}

TEST_F(AnzeigeTest, ReplaceAllUsesTheClipboardAndIgnoresCase) {
  LoadWithMarks("all.txt", "Foo foo FOO food", "Foo");
  // Even with an exact comparison set in the state, Replace All takes "foo" and "FOO" as well. It
  // also replaces inside "food", because whole-word mode is off.
  state_.CompareMode = CaseMode::Exact;
  // The replacement box is empty in this test, and so the text is taken from the clipboard.
  QApplication::clipboard()->setText(QStringLiteral("bar"));
  viewer_.Command1_Click(5);
  EXPECT_EQ(Shown(), "bar bar bar bard");
  // The length is recorded in characters of the text actually used, here the three of "bar".
  EXPECT_EQ(state_.ReplaceLength, 3u);
  for (const std::size_t start : {0u, 4u, 8u, 12u}) {
    EXPECT_EQ(viewer_.RichTextBox1()->StyleAtChar(start), ViewerEdit::kMarkStyle) << start;
  }
  EXPECT_EQ(viewer_.RichTextBox1()->StyleAtChar(3), ViewerEdit::kPlainStyle);
  EXPECT_TRUE(state_.Modified);
}

TEST_F(AnzeigeTest, SavesAZlibFileAsZlib) {
  tree_.Write("packed.txt", testing::ZlibCompress("packed text"));
  main_.Anzeigen(tree_.Path("packed.txt"), "F");
  EXPECT_TRUE(state_.WasCompressed);
  EXPECT_EQ(Shown(), "packed text");
  viewer_.RichTextBox1()->SelectChars(0, 6);
  Type(QStringLiteral("zipped"));
  viewer_.Command1_Click(1);
  const std::string bytes = tree_.Read("packed.txt");
  // These two bytes are the usual start of a zlib stream at the default level. They show that the
  // file was packed again, and the line below shows that it unpacks to the edited text.
  EXPECT_EQ(bytes.substr(0, 2), "\x78\x9C");
  EXPECT_EQ(DecodeFileText(bytes).text, "zipped text");
}

TEST_F(AnzeigeTest, SavesARichTextFileWithItsMarksAndEdits) {
  LoadWithMarks("doc.rtf",
                "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}"
                "\\f0\\fs20 Hello w\\'f6rld, \\b hello\\b0  end\\par}",
                "hello");
  // The space after "\b0" ends the control word and is not text; the second one is. Together with
  // "\par" read as CR LF this gives the positions used below, with "hello" at 13.
  ASSERT_EQ(Shown(), "Hello w\xF6rld, hello end\r\n");
  ASSERT_EQ(Recorded(), (std::vector<std::int32_t>{0, 13}));
  ViewerEdit* edit = viewer_.RichTextBox1();
  for (const std::size_t marked : {0u, 13u}) {
    const auto style = static_cast<unsigned long>(edit->StyleAtChar(marked));
    // In rich text the marks have styles of their own rather than kMarkStyle, so the look is asked
    // from the control by way of the style number found at the character.
    EXPECT_TRUE(edit->SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, style)) << marked;
    EXPECT_EQ(edit->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style), 0x0000FF)
        << marked << ": shown red (the control takes blue, green, red)";
  }
  // Typed text takes the format of the character before it; a character outside Windows-1252 is
  // kept.
  edit->SelectChars(19, 0);
  Type(QString::fromUtf8("\xCE\xA9"));
  Type(QStringLiteral("!"));
  edit->SelectChars(5, 0);
  Type(QStringLiteral("?"));
  viewer_.Command1_Click(1);
  EXPECT_FALSE(state_.Modified);

  const std::string source = tree_.Read("doc.rtf");
  // 937 is the decimal value of U+03A9, the capital omega, and the question mark is what a reader
  // without Unicode support shows instead.
  EXPECT_NE(source.find("\\u937?"), std::string::npos) << source;
  richtext::Document saved;
  std::string error;
  ASSERT_TRUE(richtext::ReadRtf(source, saved, error)) << error;
  EXPECT_EQ(saved.Utf8Text(), "Hello? w\xC3\xB6rld, hello \xCE\xA9!end\r\n");
  // The "?" typed behind the first "Hello" stands at 5 and took the mark's format from the "o" at
  // 4. It also pushed the second mark from 13 to 14, where it ends at 18.
  for (const std::size_t marked : {0u, 4u, 5u, 14u, 18u}) {
    EXPECT_TRUE(saved.FormatAt(marked).bold) << marked;
    EXPECT_EQ(saved.FormatAt(marked).color, richtext::kMarkRed) << marked;
  }
  EXPECT_FALSE(saved.FormatAt(6).bold);
  EXPECT_EQ(saved.FormatAt(6).halfPoints, 20);
  EXPECT_EQ(saved.Fonts().at(static_cast<std::size_t>(saved.FormatAt(6).font)).name, "Arial");
  // The omega at 20 follows the unmarked space at 19 and so stays unmarked.
  EXPECT_FALSE(saved.FormatAt(20).color.has_value());
}

// Characters of double-byte code pages and of an object's result are shown, and a save keeps them
// (no "?" written for a lead byte) along with the object's source.
TEST_F(AnzeigeTest, ShowsAndSavesDoubleByteTextAndObjectResults) {
  LoadWithMarks("jis.rtf",
                "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset128 MS Gothic;}}\\f1 "
                "\\'83\\'4e\\'83\\'8a\\'83\\'62\\'83\\'4e {\\f0 and }"
                "{\\object\\objemb{\\*\\objdata 0105}{\\result after-object}}\\par}",
                "and");
  ViewerEdit* edit = viewer_.RichTextBox1();
  // Font 1 declares character set 128, so the bytes are read in pairs: "\'83\'4e" is a single
  // character. Eight bytes give four characters, and the visible text of the object is its result,
  // not its data.
  EXPECT_EQ(edit->Utf8Text(), "\u30af\u30ea\u30c3\u30af and after-object\r\n");
  EXPECT_EQ(Recorded(), std::vector<std::int32_t>{5});
  // Position 4 is behind the last double-byte character, so the typed letter from another script
  // has to be saved next to text of a Japanese font.
  edit->SelectChars(4, 0);
  Type(QString::fromUtf8("\xD0\x96"));  // Ж
  viewer_.Command1_Click(1);

  const std::string source = tree_.Read("jis.rtf");
  EXPECT_NE(source.find("{\\object\\objemb{\\*\\objdata 0105}{\\result "), std::string::npos)
      << source;
  richtext::Document saved;
  std::string error;
  ASSERT_TRUE(richtext::ReadRtf(source, saved, error)) << error;
  EXPECT_EQ(saved.Utf8Text(), "\u30af\u30ea\u30c3\u30af\u0416 and after-object\r\n");
}

// Kept source right before a replaced occurrence stays; what select all, Delete took comes back
// with undo, and a save writes it.
TEST_F(AnzeigeTest, RichTextEditsKeepTheSourceAroundThemAndUndoBringsItBack) {
  struct Case {
    const char* rtf;
    const char* saved;  // a part of the save after Replace
  };
  const Case cases[] = {
      {"{\\rtf1 See {\\pict\\pngblip 0102}Foo here.\\par}", "{\\pict\\pngblip 0102}\\plain"},
      {"{\\rtf1 x\\page Foo}", "\\page \\plain"},
      {"{\\rtf1 {\\*\\bkmkstart k}Foo{\\*\\bkmkend k}}", "{\\*\\bkmkstart k}\\uc1\\plain"},
  };
  main_.replacementBox = "Bar";
  // It is declared outside the loop because the check behind the loop looks at the save of the
  // last case, the one with a bookmark around the replaced word.
  std::string source;
  for (const Case& c : cases) {
    LoadWithMarks("replace.rtf", c.rtf, "Foo");
    ASSERT_EQ(Recorded().size(), 1u) << c.rtf;
    viewer_.Command1_Click(4);
    viewer_.Command1_Click(1);
    source = tree_.Read("replace.rtf");
    EXPECT_NE(source.find(c.saved), std::string::npos) << source;
    // Finding the kept source is not enough: it also has to stand before the new text, as it stood
    // before "Foo".
    EXPECT_LT(source.find(c.saved), source.find("Bar")) << source;
    EXPECT_EQ(source.find("Foo"), std::string::npos) << source;
  }
  EXPECT_NE(source.find("Bar{\\*\\bkmkend k}"), std::string::npos) << source;

  const std::string rtf =
      "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} See "
      "{\\pict\\pngblip 0102}Foo{\\*\\bkmkstart k}\\par\\pard\\qc centred{\\*\\bkmkend k}\\par}";
  LoadWithMarks("all.rtf", rtf, "Foo");
  ViewerEdit* edit = viewer_.RichTextBox1();
  viewer_.Command1_Click(1);
  // The reference is the viewer's own first save and not the original source. A later save can
  // then be compared byte for byte, whatever the writer changes in the notation.
  const std::string before = tree_.Read("all.rtf");
  ASSERT_NE(before.find("bkmkend"), std::string::npos) << before;
  edit->SelectChars(0, edit->CharLength());
  QTest::keyClick(edit, Qt::Key_Delete);
  ASSERT_EQ(Shown(), "");
  // A save between deletion and undo shows that the kept source really went with the text, and
  // that writing the file does not lose what undo needs.
  viewer_.Command1_Click(1);
  source = tree_.Read("all.rtf");
  for (const char* gone : {"HYPERLINK", "pict", "\\qc", "bkmk"}) {
    EXPECT_EQ(source.find(gone), std::string::npos) << gone << source;
  }
  edit->undo();
  // The picture has no character in the shown text, so this comparison alone would not notice its
  // loss; the comparison of the saved files does.
  ASSERT_EQ(Shown(), "link See Foo\r\ncentred\r\n");
  viewer_.Command1_Click(1);
  EXPECT_EQ(tree_.Read("all.rtf"), before);
  // Redo takes it again, and a second undo brings it back again.
  edit->redo();
  edit->undo();
  viewer_.Command1_Click(1);
  EXPECT_EQ(tree_.Read("all.rtf"), before);
}

TEST_F(AnzeigeTest, NeverWritesBackAFileReadOnlyInPartOrNotAtAll) {
  // Twelve bytes keep the zlib header but cut the packed data short, so the file is recognised as
  // compressed and yields part of its text at most.
  const std::string damaged =
      testing::ZlibCompress("a longer text that is cut short").substr(0, 12);
  tree_.Write("cut.txt", damaged);
  main_.Anzeigen(tree_.Path("cut.txt"), "F");
  // The count is taken after the first load, so it covers the two refused saves. The total of 2 at
  // the end also says that loading the unreadable file adds no beep.
  const int beepsBefore = platform::BeepCount();
  viewer_.Command1_Click(1);
  EXPECT_EQ(platform::BeepCount() - beepsBefore, 1);
  EXPECT_EQ(tree_.Read("cut.txt"), damaged);

  // A file that could not be read at all shows empty, and that emptiness is not saved over it.
  tree_.Write("locked.txt", "content");
  platform::fault::FailFileOperationsFrom(1);
  main_.Anzeigen(tree_.Path("locked.txt"), "F");
  // The fault has to be lifted before the save. Otherwise the file could stay unchanged because
  // writing failed, and not because the viewer refused to write.
  platform::fault::ClearFileFaults();
  EXPECT_FALSE(viewer_.HasText());
  viewer_.Command1_Click(1);
  EXPECT_EQ(platform::BeepCount() - beepsBefore, 2);
  EXPECT_EQ(tree_.Read("locked.txt"), "content");
}

TEST_F(AnzeigeTest, AFailedSaveLeavesTheFileWhole) {
  tree_.Write("dir/kept.txt", "original");
  main_.Anzeigen(tree_.Path("dir/kept.txt"), "F");
  Type(QStringLiteral("changed "));
  // The write fails half way, as on a full disk.
  platform::fault::FailRewriteStep(platform::RewriteStep::Write);
  viewer_.Command1_Click(1);
  platform::fault::ClearFileFaults();
  EXPECT_EQ(tree_.Read("dir/kept.txt"), "original");
  // The text is still unsaved, so Modified stays set and a second click on Save tries again, as it
  // does below.
  EXPECT_TRUE(state_.Modified);
  // Where no temporary file can be made beside it, the file is written in place, whole.
  tree_.MakeReadOnly("dir");
  viewer_.Command1_Click(1);
  EXPECT_EQ(tree_.Read("dir/kept.txt"), "changed original");
  EXPECT_FALSE(state_.Modified);
}

TEST_F(AnzeigeTest, OpenShowsTheFileAndMakesTheMainWindowFollow) {
  tree_.Write("Folder/Notes.XYZ", "outside the pattern");
  main_.folder = tree_.Root();
  OpenFileRequest asked;
  const std::string chosen = tree_.Root() + "\\Folder\\Notes.XYZ";
  tree_.Write("Folder/Notes.XYZ", "outside the pattern");
  // The chooser stands in for the file dialog and keeps what it was asked, so the request can be
  // checked after the click. It refers to locals of this test and is replaced by another one
  // below.
  viewer_.SetOpenFileChooser([&](const OpenFileRequest& request) {
    asked = request;
    return tree_.Path("Folder/Notes.XYZ");
  });
  viewer_.Command1_Click(0);
  // The title is in Windows-1252. It is written in two pieces because "f" is a hex digit and would
  // be read as part of the escape.
  EXPECT_EQ(asked.title,
            "Datei \xF6"
            "ffnen:");
  // Name and pattern are separated by a NUL, so the length must be given: 9 characters, the NUL
  // and 3 more make 13. Without it the string would end after "All Files".
  EXPECT_EQ(asked.filter, std::string("All Files\0*.*", 13));
  EXPECT_EQ(asked.initialFolder, tree_.Root());
  EXPECT_EQ(asked.defaultExtension, "rem");
  EXPECT_EQ(Shown(), "outside the pattern");
  EXPECT_FALSE(state_.Modified);
  EXPECT_FALSE(state_.FollowingFile);
  EXPECT_EQ(state_.CurrentFile, tree_.Path("Folder/Notes.XYZ"));

  viewer_.SetOpenFileChooser([&](const OpenFileRequest&) { return chosen; });
  viewer_.Command1_Click(0);
  // Two files have been opened but there is one entry. It comes from the path with backslashes,
  // split at the last of them, with the name in lower case and the folder as it was written.
  ASSERT_EQ(main_.followed.size(), 1u);
  EXPECT_EQ(main_.followed[0], tree_.Root() + "\\Folder|notes.xyz");
}

TEST_F(AnzeigeTest, ClosingAsksToSaveAModifiedFile) {
  struct Case {
    QMessageBox::StandardButton answer;
    std::string expected;
  };
  for (const Case& c : {Case{QMessageBox::No, "text"}, Case{QMessageBox::Yes, "new text"}}) {
    tree_.Write("close.txt", "text");
    // The fixture's rule is reversed here: the question and the end of the program belong to a
    // close that happens while the program is still running.
    state_.Exiting = false;
    // Each answer gets a viewer of its own, since closing it is the thing tested. It shares state_
    // with the fixture's viewer.
    Anzeige viewer(state_, nullptr);
    FakeMainWindow main(viewer);
    viewer.SetMainWindow(&main);
    viewer.show();
    main.Anzeigen(tree_.Path("close.txt"), "F");
    viewer.RichTextBox1()->SelectChars(0, 0);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("new "));
    QApplication::sendEvent(viewer.RichTextBox1(), &press);
    QString question;
    AnswerNextBox(c.answer, &question);
    viewer.close();
    EXPECT_EQ(question.toStdString(),
              "        Die Datei wurde geändert.\r\nMöchten Sie die Änderungen speichern?");
    EXPECT_EQ(tree_.Read("close.txt"), c.expected);
    // After the close the viewer has let go of its text, whichever answer was given.
    EXPECT_FALSE(viewer.HasText());
    EXPECT_EQ(main.endClicks, 1);  // closing the viewer ends the program
    // The mark for a program already ending is set again before the local windows are destroyed,
    // so that their end is not taken for another close by the user.
    state_.Exiting = true;
  }
}

// Records the viewer's calls and places it where a stored geometry would.
class FakeGeometry : public app::GeometryService {
 public:
  // The arguments are written into the recorded line, so a test can compare the order of the calls
  // and the values passed in a single list.
  void GeoLaden(app::GeoItems& items, int geoMode) override {
    calls.push_back("GeoLaden " + std::to_string(geoMode) + " " + items.Pfad + " " + items.Titel +
                    " " + std::to_string(items.GeoArt));
  }
  void FormGeo(app::GeoItems& items) override {
    // The fixed size of 600 by 500 is what the layout figures in the test are worked out from.
    calls.push_back("FormGeo");
    items.window->setGeometry(10, 20, 600, 500);
  }
  void GeoSchreiben(app::GeoItems& items) override {
    // It records whether the window was still known when the geometry was stored, since without it
    // there would be no position to read.
    calls.push_back(std::string("GeoSchreiben ") + (items.window ? "window" : "none"));
  }
  // The remaining functions are there because the interface demands them. They record nothing, so
  // a call to one of them would not show up in the list.
  void FormSize(app::GeoItems&) override {}
  void Trennung(int, app::GeoItems&, Qt::MouseButtons, std::string_view, int) override {}
  void AddToTA(app::SplitterItems&, QWidget*&, std::pair<QWidget*, QWidget*>,
               std::pair<QWidget*, QWidget*>) override {}
  void AddTheRest(app::GeoItems&, app::SplitterItems&, std::string_view, std::string_view,
                  int) override {}

  std::vector<std::string> calls;
};

TEST_F(AnzeigeTest, TakesItsGeometryFromTheServiceAndFillsItBelowTheButtons) {
  FakeGeometry geometry;
  state_.AppFolder = "C:\\Prog\\";
  Anzeige viewer(state_, &geometry);
  // Both calls are made during construction, before the window is shown, so it appears at its
  // stored place from the start.
  EXPECT_EQ(geometry.calls,
            (std::vector<std::string>{"GeoLaden 0 C:\\Prog\\ Seekwell 0", "FormGeo"}));
  viewer.show();
  // The button row takes the top 26 pixels: 500 - 26 = 474. The width is the full 600, with no
  // margin at the sides.
  EXPECT_EQ(viewer.RichTextBox1()->geometry(), QRect(0, 26, 600, 474));
  // The text area ends at the window's bottom edge, its scroll bars and last line whole.
  viewer.resize(500, 300);
  EXPECT_EQ(viewer.RichTextBox1()->geometry(), QRect(0, 26, 500, 274));
  viewer.close();
  EXPECT_EQ(geometry.calls.back(), "GeoSchreiben window");
}

TEST_F(AnzeigeTest, LaysOutTheButtonRowWithToolTips) {
  const char* tips[] = {"Open File", "Save File",   "Next",  "Previous",
                        "Replace",   "Replace All", "Close", "About..."};
  // The list of tips needs one entry for each index below kButtonCount, in the order of the
  // buttons, so a new button needs a new entry here.
  for (int index = 0; index < Anzeige::kButtonCount; ++index) {
    EXPECT_EQ(viewer_.Command1(index)->toolTip().toStdString(), tips[index]);
    EXPECT_EQ(viewer_.Command1(index)->size(), QSize(22, 22));
  }
  EXPECT_FALSE(viewer_.Command1(7)->isVisible());
  EXPECT_EQ(viewer_.Command1(0)->pos(), QPoint(9, 3));
  EXPECT_EQ(viewer_.Command1(7)->pos(), QPoint(201, 3));
  EXPECT_FALSE(viewer_.windowFlags() & Qt::WindowMaximizeButtonHint);
  // These three buttons do no work of their own in the viewer: each click is passed to the main
  // window once, where the counters pick it up.
  viewer_.Command1_Click(2);
  viewer_.Command1_Click(3);
  viewer_.Command1_Click(6);
  EXPECT_EQ(main_.nextClicks, 1);
  EXPECT_EQ(main_.prevClicks, 1);
  EXPECT_EQ(main_.endClicks, 1);
}

// The text as a file in the encoding holds it, byte-order mark first.
std::string InEncoding(TextEncoding encoding, const std::u16string& text) {
  const std::string utf8 = QString::fromStdU16String(text).toStdString();
  std::string bytes;
  switch (encoding) {
    case TextEncoding::Windows1252:
      // The expectation guards the test data: a text the code page cannot hold would otherwise
      // produce a file that does not match its description.
      EXPECT_TRUE(platform::Utf8ToAnsi(utf8, bytes));
      return bytes;
    case TextEncoding::Utf8:
      return utf8;
    case TextEncoding::Utf8Bom:
      bytes = "\xEF\xBB\xBF";
      bytes += utf8;
      return bytes;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: {
      const bool bigEndian = encoding == TextEncoding::Utf16Be;
      bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
      // The units are taken from the original text and not from the UTF-8 made above, so a lone
      // surrogate reaches the file as it is; UTF-8 has no valid form for one.
      return bytes + workbench::testing::Utf16Bytes(text, bigEndian);
    }
  }
  return bytes;
}

// A text that may hold NUL, whole.
template <std::size_t N>
std::u16string Text(const char16_t (&text)[N]) {
  // N counts the terminator of the literal, so one is taken off. Building the string from the bare
  // pointer would stop at the first NUL inside the text.
  return {text, N - 1};
}

QString FromUtf16(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

constexpr TextEncoding kUnicodeEncodings[] = {TextEncoding::Utf8, TextEncoding::Utf8Bom,
                                              TextEncoding::Utf16Le, TextEncoding::Utf16Be};

const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Windows1252:
      return "Windows-1252";
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Utf8Bom:
      return "UTF-8 with mark";
    case TextEncoding::Utf16Le:
      return "UTF-16 LE";
    case TextEncoding::Utf16Be:
      return "UTF-16 BE";
  }
  return "";
}

// "Größe" as the main window hands the search text over, in Windows-1252, upper case.
const std::string kGroesseUpper =
    "GR\xD6\xDF"
    "E";

TEST_F(AnzeigeTest, UnicodeFilesShowMarkEditAndSaveInTheirOwnEncoding) {
  // CR LF and LF line ends, a NUL, no final line end.
  const std::u16string text =
      Text(u"Gr\u00F6\u00DFe\r\n\u041F\u0440\u0438\u0432\u0435\u0442\0 gr\u00F6\u00DFe\nend");
  const std::u16string edited = Text(
      u"Gr\u00F6\u00DFe\r\n\u041F\u0416\u0440\u0438\u0432\u0435\u0442\0 "
      u"gr\u00F6\u00DFe\nend\u044B\u0439");
  // Each round writes the file again in another encoding and expects the same positions, so
  // nothing about marks or editing may depend on how the file stores its characters.
  for (const TextEncoding encoding : kUnicodeEncodings) {
    SCOPED_TRACE(EncodingName(encoding));
    const int beepsBefore = platform::BeepCount();
    LoadWithMarks("unicode.txt", InEncoding(encoding, text), kGroesseUpper);
    ViewerEdit* edit = viewer_.RichTextBox1();
    EXPECT_EQ(edit->Utf8Text(), FromUtf16(text).toStdString());
    EXPECT_EQ(edit->CharLength(), text.size());
    // "Größe" with its line end takes 0 to 6, the Russian word 7 to 12, the NUL 13 and the space
    // 14, so the second occurrence starts at 15. The search text comes in capitals and code-page
    // bytes, so it is both converted and compared without case.
    EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{0, 15})) << "marks count characters";
    EXPECT_EQ(edit->selectedText(), FromUtf16(u"Gr\u00F6\u00DFe"));
    EXPECT_EQ(edit->StyleAtChar(19), ViewerEdit::kMarkStyle);
    EXPECT_EQ(edit->StyleAtChar(20), ViewerEdit::kPlainStyle);
    viewer_.SelectRange(15, 5);  // as ">>" selects the second mark
    EXPECT_EQ(edit->selectedText(), FromUtf16(u"gr\u00F6\u00DFe"));

    // Any character may be typed or pasted; the mark behind the edit moves one character on.
    edit->SelectChars(8, 0);
    Type(FromUtf16(u"\u0416"));
    EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{0, 16}));
    edit->SelectChars(edit->CharLength(), 0);
    QApplication::clipboard()->setText(FromUtf16(u"\u044B\u0439"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Neither the Cyrillic letter nor the pasted text may be refused, while the same input in a
    // Windows-1252 file beeps.
    EXPECT_EQ(platform::BeepCount() - beepsBefore, 0);

    viewer_.Command1_Click(1);
    EXPECT_FALSE(state_.Modified);
    // The comparison is made on bytes, so it includes the byte-order mark where there is one, the
    // NUL and the mixed line ends.
    EXPECT_EQ(tree_.Read("unicode.txt"), InEncoding(encoding, edited));
  }
}

TEST_F(AnzeigeTest, BytesThatAreNoCharacterCountAsTheControlCountsThem) {
  // A lone UTF-16 surrogate is shown as its three bytes, each a character of its own; a stray
  // byte behind a UTF-8 mark likewise.
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t length;
    std::int32_t mark;
  };
  // In the first case the surrogate counts as three characters, 0 to 2, and the space is 3, so the
  // mark is at 4 and the length is 11. In the second the two stray bytes are 0 and 1 and the space
  // is 2, which gives 3 and 10.
  const Case cases[] = {
      {"lone surrogate", InEncoding(TextEncoding::Utf16Le, Text(u"\xD800 gr\u00F6\u00DFe x")), 11,
       4},
      {"stray bytes",
       "\xEF\xBB\xBF\x80\xBF gr\xC3\xB6\xC3\x9F"
       "e x",
       10, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadWithMarks("odd.txt", c.bytes, kGroesseUpper);
    ViewerEdit* edit = viewer_.RichTextBox1();
    EXPECT_EQ(edit->CharLength(), c.length);
    EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{c.mark}));
    EXPECT_EQ(edit->selectedText(), FromUtf16(u"gr\u00F6\u00DFe"));
    const auto mark = static_cast<std::size_t>(c.mark);
    EXPECT_EQ(edit->StyleAtChar(mark - 1), ViewerEdit::kPlainStyle);
    EXPECT_EQ(edit->StyleAtChar(mark), ViewerEdit::kMarkStyle);
    EXPECT_EQ(edit->StyleAtChar(mark + 4), ViewerEdit::kMarkStyle);
    EXPECT_EQ(edit->StyleAtChar(mark + 5), ViewerEdit::kPlainStyle);
    // The "y" goes in before the last character, away from the bytes that form no character, which
    // must come out of the save unchanged.
    edit->SelectChars(c.length - 1, 0);
    Type(QStringLiteral("y"));
    viewer_.Command1_Click(1);
    std::string expected = c.bytes;
    // The last character is two bytes long in UTF-16 and one in UTF-8, so the place of the
    // expected "y" is counted back from the end by that much. In the little-endian file its zero
    // byte comes second.
    expected.insert(expected.size() - (IsUtf16(DetectTextEncoding(c.bytes)) ? 2 : 1),
                    IsUtf16(DetectTextEncoding(c.bytes)) ? std::string("y\0", 2) : "y");
    EXPECT_EQ(tree_.Read("odd.txt"), expected);
  }
}

TEST_F(AnzeigeTest, InvalidUtf8HoldingWindows1252UmlautsStaysWindows1252) {
  // The bytes F6 DF cannot occur like this in UTF-8, and that decides for the whole file. The pair
  // C3 A4 would be a valid "ä" on its own but stays two characters, at 6 and 7, so position 8 is
  // right before the line end.
  const std::string content =
      "Gr\xF6\xDF"
      "e \xC3\xA4\r\n";
  LoadWithMarks("ansi.txt", content, kGroesseUpper);
  EXPECT_EQ(Shown(), content);
  EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{0}));
  ViewerEdit* edit = viewer_.RichTextBox1();
  edit->SelectChars(8, 0);
  const int beepsBefore = platform::BeepCount();
  Type(FromUtf16(u"\u0416"));
  EXPECT_EQ(platform::BeepCount() - beepsBefore, 1) << "Windows-1252 cannot hold it";
  // The same position takes a character the code page has, so the refusal before it was about the
  // character and not about the file.
  Type(FromUtf16(u"\u00FC"));
  viewer_.Command1_Click(1);
  EXPECT_EQ(tree_.Read("ansi.txt"),
            "Gr\xF6\xDF"
            "e \xC3\xA4\xFC\r\n");
}

TEST_F(AnzeigeTest, ReplacesInAUnicodeFileOnCharacters) {
  const std::u16string text(
      u"Gr\u00F6\u00DFe gr\u00F6\u00DFe\r\n\u041F\u0440\u0438\u0432\u0435\u0442 GR\u00D6SSE "
      u"gr\u00F6\u00DFe.");
  for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf16Be}) {
    SCOPED_TRACE(EncodingName(encoding));
    LoadWithMarks("replace.txt", InEncoding(encoding, text), kGroesseUpper);
    // The second line starts at 13. Its Russian word and "GRÖSSE" fill 13 to 25, so the last
    // occurrence is at 27.
    EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{0, 6, 27}));
    main_.replacementBox = "Maß";
    viewer_.Command1_Click(4);
    ViewerEdit* edit = viewer_.RichTextBox1();
    EXPECT_EQ(QString::fromStdString(std::string(edit->Utf8Text())),
              FromUtf16(u"Ma\u00DF gr\u00F6\u00DFe\r\n\u041F\u0440\u0438\u0432\u0435\u0442 "
                        u"GR\u00D6SSE gr\u00F6\u00DFe."));
    EXPECT_EQ(edit->StyleAtChar(2), ViewerEdit::kMarkStyle);

    // Simple case folding leaves "GRÖSSE" alone: ß is no "SS".
    viewer_.Command1_Click(5);
    const std::u16string replaced(
        u"Ma\u00DF Ma\u00DF\r\n\u041F\u0440\u0438\u0432\u0435\u0442 GR\u00D6SSE Ma\u00DF.");
    EXPECT_EQ(QString::fromStdString(std::string(edit->Utf8Text())), FromUtf16(replaced));
    // The mark at 0 comes from the single Replace before and has to survive Replace All. The
    // others follow from the shorter word: each replacement takes two characters out, so the last
    // one moves from 27 to 23.
    for (const std::size_t start : {0u, 4u, 23u}) {
      EXPECT_EQ(edit->StyleAtChar(start), ViewerEdit::kMarkStyle) << start;
      EXPECT_EQ(edit->StyleAtChar(start + 2), ViewerEdit::kMarkStyle) << start;
      EXPECT_EQ(edit->StyleAtChar(start + 3), ViewerEdit::kPlainStyle) << start;
    }
    viewer_.Command1_Click(1);
    EXPECT_EQ(tree_.Read("replace.txt"), InEncoding(encoding, replaced));
  }
}

TEST_F(AnzeigeTest, WholeWordsInAUnicodeFileTakeUmlautsAndCyrillicAsLetters) {
  state_.WholeWord = true;
  LoadWithMarks(
      "words.txt",
      InEncoding(TextEncoding::Utf8,
                 u"gr\u00F6\u00DFe gr\u00F6\u00DFen \u0434gr\u00F6\u00DFe Gr\u00F6\u00DFe."),
      kGroesseUpper);
  // "größen" has a letter behind the search text and the third word a Cyrillic letter before it,
  // so neither counts. The full stop behind the last word ends it, and that leaves 0 and 20.
  EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{0, 20}));
  EXPECT_TRUE(state_.WholeWordFound);
  main_.replacementBox = "Maß";
  viewer_.Command1_Click(5);
  viewer_.Command1_Click(1);
  EXPECT_EQ(
      tree_.Read("words.txt"),
      InEncoding(TextEncoding::Utf8, u"Ma\u00DF gr\u00F6\u00DFen \u0434gr\u00F6\u00DFe Ma\u00DF."));
}

// The main window's search and replacement texts as typed: any character reaches a UTF-8 or
// UTF-16 file and the marks of rich text; a Windows-1252 file holds none of them, and their
// code-page form ("?") is never taken for them.
TEST_F(AnzeigeTest, TextsOutsideTheCodePageReachUnicodeAndRichTextOnly) {
  const std::string typed = "привет";
  const std::string lossy = "??????";  // what the code page makes of it
  // LoadWithMarks does not touch this field, so the typed form stays valid for the following loads
  // while the code-page form is passed in each time. Both describe the same search and are six
  // characters long.
  state_.SearchTextUtf8 = typed;
  LoadWithMarks("ru.txt",
                InEncoding(TextEncoding::Utf8, u"x \u041F\u0420\u0418\u0432\u0435\u0442!"), lossy);
  EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{2}));
  main_.replacementBox = "мир";
  viewer_.Command1_Click(5);
  viewer_.Command1_Click(1);
  EXPECT_EQ(tree_.Read("ru.txt"), "x мир!");

  // The file really contains six question marks, exactly what the code page makes of the search
  // text. A search with that form would mark them at 2.
  const std::string ansi = "x ?????? y";
  const int beepsBefore = platform::BeepCount();
  LoadWithMarks("ansi.txt", ansi, lossy);
  EXPECT_EQ(state_.MarkUpper, -1);
  EXPECT_FALSE(state_.MarksPresent);
  viewer_.Command1_Click(5);
  EXPECT_EQ(tree_.Read("ansi.txt"), ansi);
  EXPECT_GE(platform::BeepCount() - beepsBefore, 2) << "no marks, and no replacement";

  // Rich text shows any character: marked there too.
  LoadWithMarks("ru.rtf", "{\\rtf1 x \\u1055?\\u1088?\\u1080?\\u1074?\\u1077?\\u1090? y}", lossy);
  EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{2}));
  // The typed form has to be removed, or the next load would still look for the Russian word
  // instead of "?".
  state_.SearchTextUtf8.clear();

  // A search for "?" in rich text finds the question mark, not the letters the code page lacks.
  LoadWithMarks("mixed.rtf", "{\\rtf1 Gut\\u1076? ? gut.}", "?");
  // The Cyrillic letter is at 3 and would itself become "?" in the code page. The real question
  // mark is at 5, behind the space.
  EXPECT_EQ(Recorded(), (std::vector<std::int32_t>{5}));
}

// Rich text holds any character (\uN): a replacement of any script goes in, one occurrence or
// all, and a document holding such characters is replaced in too, each saved with its marks.
TEST_F(AnzeigeTest, RichTextTakesReplacementsOfAnyScript) {
  // It reads the saved file back, checks that the replacement at the given position is marked, and
  // returns the text for comparison.
  auto savedText = [&](std::string_view relative, std::size_t marked) {
    richtext::Document saved;
    std::string error;
    // An ASSERT would return from the lambda without a value, which does not compile here, so a
    // failure is reported and the lambda goes on.
    EXPECT_TRUE(richtext::ReadRtf(tree_.Read(relative), saved, error)) << error;
    EXPECT_EQ(saved.FormatAt(marked).color, richtext::kMarkRed) << marked;
    return saved.Utf8Text();
  };
  LoadWithMarks("one.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Foo \\b foo\\b0  end\\par}",
                "foo");
  main_.replacementBox = "Привет";
  // One replacement is made singly and the other by Replace All, each with its own text, so one
  // saved file shows both ways. The first word has six letters and a space follows, which puts the
  // second at 7.
  viewer_.Command1_Click(4);
  main_.replacementBox = "мир";
  viewer_.Command1_Click(5);
  viewer_.Command1_Click(1);
  EXPECT_EQ(savedText("one.rtf", 7), "Привет мир end\r\n");

  LoadWithMarks("ru.rtf", "{\\rtf1 \\u1055?x foo}", "foo");
  main_.replacementBox = "bar";
  viewer_.Command1_Click(5);
  viewer_.Command1_Click(1);
  EXPECT_EQ(savedText("ru.rtf", 3), "Пx bar");
}

TEST_F(AnzeigeTest, ReadsAndWritesAZlibUtf16FileInItsEncoding) {
  tree_.Write("packed16.txt",
              testing::ZlibCompress(InEncoding(TextEncoding::Utf16Le, u"\u0416 gr\u00F6\u00DFe")));
  main_.Anzeigen(tree_.Path("packed16.txt"), "F");
  EXPECT_TRUE(state_.WasCompressed);
  EXPECT_EQ(viewer_.RichTextBox1()->Utf8Text(), FromUtf16(u"\u0416 gr\u00F6\u00DFe").toStdString());
  viewer_.RichTextBox1()->SelectChars(0, 1);
  Type(FromUtf16(u"\u0414"));
  viewer_.Command1_Click(1);
  const std::string bytes = tree_.Read("packed16.txt");
  EXPECT_EQ(bytes.substr(0, 2), "\x78\x9C");
  // DecodeFileText undoes the compression but not the encoding, so its text is compared with
  // UTF-16 bytes, mark included.
  EXPECT_EQ(DecodeFileText(bytes).text,
            InEncoding(TextEncoding::Utf16Le, u"\u0414 gr\u00F6\u00DFe"));
}

TEST_F(AnzeigeTest, TheTitleShowsTheNameInLowerCaseAsItIsWritten) {
  struct Case {
    const char* name;
    std::string file;
    std::string lower;  // UTF-8
  };
  const Case cases[] = {
      {"a UTF-8 name",
       "Gr\xC3\x96\xC3\x9F"
       "e-\xD0\x9F.TXT",
       "gr\xC3\xB6\xC3\x9F"
       "e-\xD0\xBF.txt"},
      {"a Windows-1252 name", "\xC4rger.TXT", "\xC3\xA4rger.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree_.Write(c.file, "x");
    main_.Anzeigen(tree_.Path(c.file), "F");
    const std::string title = viewer_.windowTitle().toStdString();
    // The folder is whatever the temporary tree chose, so it is cut from the path by the length of
    // the file name, counted in bytes.
    const std::string folder =
        tree_.Path(c.file).substr(0, tree_.Path(c.file).size() - c.file.size());
    // The title is UTF-8 for both names. A name that is valid UTF-8 is lowered as such, Cyrillic
    // included; the byte C4 before "r" is not, so that name is read as Windows-1252 and "Ä"
    // becomes "ä".
    EXPECT_EQ(title, "\"" + platform::AnsiToUtf8(platform::ToLowerAnsi(folder)) + c.lower + "\"");
  }
}

}  // namespace
}  // namespace trovex::viewer
