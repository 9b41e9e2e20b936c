// The main window driven through its controls over a drive tree: layout and captions, the search
// in both modes, Stop, the marks, the lists, the file-type box, "files.txt" and the ".vbp" start.
#include <platform/beep.h>
#include <platform/drives.h>
#include <platform/fault.h>
#include <platform/files.h>
#include <platform/process.h>
#include <platform/program_log.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dateifrm_layout.h"
#include "drive_list.h"
#include "file_list_box.h"
#include "folder_list.h"
#include "replace_report.h"
#include "result_list.h"
#include "splitter_bar.h"
#include "text_box.h"
#include "trovex/captions.h"
#include "trovex/windows_common/twips.h"
#include "window_fixture.h"
#include "workbench_testing/message_boxes.h"
#include "workbench_testing/program_run.h"
#include "workbench_testing/scoped_env.h"

namespace trovex::app {
namespace {

using testing::WindowTest;
using workbench::testing::AnswerBoxes;
using workbench::testing::OutputLines;

// Works the main window by clicks, keys and direct handler calls, and reads the outcome from its
// controls, the shared state, a viewer that records its calls and the files on disk. A test writes
// its files, calls Open, starts a search or a replacement and waits, because both go on while the
// event loop turns. Replacing in all files needs a finished search before it and is enabled once
// per search. Reports go to standard output unless a test asks for real boxes. Px turns twips into
// pixels at 96 dpi, where 15 twips are one pixel.
int Px(int twips) {
  return TwipsToPixels(twips, 96);
}

// prefix + (1000 + i): folders that sort as they are numbered. Appended, as g++ 12 at -O3 warns
// falsely on "..." + string.
std::string NumberedFolder(const char* prefix, int i) {
  // The added 1000 keeps four digits for i below 9000, so order by name is order by number: 2 and
  // 10 give 1002 and 1010, where a bare "10" would sort before "2".
  std::string path = prefix;
  path += std::to_string(1000 + i);
  return path;
}

// One of the files of folder C:\Many.
std::string ManyFile(int i) {
  // These numbers are not padded, so f10.txt sorts before f2.txt; the tests that use these files
  // count them or look them up by name.
  std::string path = "C/Many/f";
  path += std::to_string(i);
  path += ".txt";
  return path;
}

// Each file of C:\Proj is a case of its own: a hit with a capital letter, a file without a hit, a
// capital in the name, a hidden file, a type outside the pattern list, and two files one folder
// down. A search of the single folder finds three of them, and so does the walk through the
// subfolders, but the walk has sub\deep.txt in place of .hidden.txt.
class MainWindow : public WindowTest {
 protected:
  MainWindow() {
    tree.Write("C/Proj/alpha.txt", "one Needle here\r\n");
    tree.Write("C/Proj/beta.bas", "no match\r\n");
    tree.Write("C/Proj/Gamma.txt", "needle again\r\n");
    tree.Write("C/Proj/.hidden.txt", "needle hidden\r\n");
    tree.Write("C/Proj/image.bin", "needle but not a text type\r\n");
    tree.Write("C/Proj/sub/deep.txt", "the needle below\r\n");
    tree.Write("C/Proj/sub/app.vbp", "Type=Exe\r\n");
  }

  // A double click as a user makes it: a click, then the second press.
  static void DoubleClick(QAbstractItemView* list, QPoint at) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // The mouse moved to at with no button held.
  static void MoveMouse(QWidget* widget, QPoint at) {
    // Built by hand so that the local and the global position agree; sendEvent delivers it before
    // it returns.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // count files n0.txt, n1.txt ... holding the needle in folder (a path in the drive tree).
  void WriteHits(const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) {
      std::string path = folder;
      path += "/n";
      path += std::to_string(i);
      path += ".txt";
      tree.Write(path, "needle\r\n");
    }
  }
  // C:\Big: 5,000 hits in the folder itself, 2,000 more in 100 subfolders.
  void WriteBigTree() {
    WriteHits("C/Big", 5000);
    // 100 folders of 20 files add 2,000 to the 5,000, so a complete walk would list 7,000 hits.
    // The tests that break a search off compare with these two totals.
    for (int folder = 0; folder < 100; ++folder) WriteHits(NumberedFolder("C/Big/f", folder), 20);
  }
  // Clicks "Suchen" for text; what the test does next comes before the search's first file is
  // done, however loaded the machine is. (A click of QTest runs the event loop after it, which
  // would take the search's batches as they come.)
  void StartSearch(const QString& text) {
    window->Text1[0]->setPlainText(text);
    window->cmdSearch->click();
    ASSERT_TRUE(window->SearchRunning());
  }
  // Starts a search and waits until its first hits are listed. The event loop runs one pass at a
  // time (a wait that runs it for long would take every batch of the search in one go).
  void StartAndWaitForHits(const QString& text) {
    StartSearch(text);
    // The pass below sleeps until an event comes instead of spinning, and the deadline of 20
    // seconds is looked at between passes.
    const QDeadlineTimer deadline(20000);
    while (window->List1->Count() == 0 && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ASSERT_GT(window->List1->Count(), 0);
    // The caller needs both: hits in the list and a search that still runs, or a Stop sent next
    // would come too early or too late. A failed ASSERT leaves only this helper, not the test that
    // called it.
    ASSERT_TRUE(window->SearchRunning());
  }
  void ClickFile(int row) {
    // The rectangle is in coordinates of the list's viewport, so the click goes to the viewport
    // and not to the list.
    const QRect cell = window->File1->visualItemRect(window->File1->item(row));
    QTest::mouseClick(window->File1->viewport(), Qt::LeftButton, {}, cell.center());
  }
  void ClickResult(int row) {
    const QRect cell = window->List1->visualRect(window->List1->model()->index(row, 0));
    QTest::mouseClick(window->List1->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

TEST_F(MainWindow, ControlsAtTheirPlacesWithTheirCaptions) {
  Dateifrm& w = Open("C:\\Proj");
  EXPECT_EQ(w.size(), QSize(Px(5295), Px(7530)));
  EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w.windowTitle(), "  SEEKWELL");
  const std::pair<QWidget*, const char*> places[] = {
      {w.Drive1, "Drive1"}, {w.Dir1, "Dir1"},     {w.Picture1, "Picture1"},
      {w.File1, "File1"},   {w.List1, "List1"},   {w.Text1[1], "Text1(1)"},
      {w.Check4, "Check4"}, {w.cmdAll, "cmdAll"}, {w.Combo1, "Combo1"},
      {w.cmdEnd, "cmdEnd"}, {w.Label3, "Label3"}, {w.Check1, "Check1"},
      {w.Label2, "Label2"},
  };
  for (const auto& [control, name] : places) {
    // The expected place is worked out from the layout entry of the same name, so this compares
    // each control with its entry and not with fixed numbers.
    EXPECT_EQ(control->geometry(), PlaceInPixels(DateifrmPlace(name), 96)) << name;
  }
  // These two lie lower than the window of fixed size reaches, so a user can't see them. They
  // still exist and work: a later test clicks Check1.
  EXPECT_GE(w.Check1->y(), w.height()) << "below the client area";
  EXPECT_GE(w.Label2->y(), w.height());

  const std::pair<QWidget*, QString> captions[] = {
      {w.cmdSearch, "Suchen"},
      {w.cmdEnd, "Beenden"},
      {w.cmdAll, "In allen Dateien ersetzen"},
      {w.Check2, "Alle Unterverzeichnisse durchsuchen"},
      {w.Check4, QString::fromUtf8("Groß/Kleinschreibung beachten")},
      {w.Label1[1], "Ersetzen durch:"},
  };
  for (const auto& [control, caption] : captions) {
    // Push buttons and check boxes are both abstract buttons; for a label the cast gives null and
    // the other branch reads the text.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_EQ(button->text(), caption);
    } else {
      EXPECT_EQ(qobject_cast<QLabel*>(control)->text(), caption);
    }
  }
  EXPECT_EQ(w.cmdPrint->text(), "");
  EXPECT_EQ(w.cmdPrint->toolTip(), "Liste schreiben");
  EXPECT_EQ(w.cmdAll->toolTip(), "");
  EXPECT_EQ(w.Label2->text(), "");
  EXPECT_EQ(w.Label3->text(), "");
  // No search has run and no file is loaded, so there is nothing yet to replace or to step
  // through.
  EXPECT_FALSE(w.cmdAll->isEnabled());
  EXPECT_FALSE(w.cmdPrev->isEnabled());
  EXPECT_FALSE(w.cmdNext->isEnabled());
  EXPECT_EQ(w.Combo1->currentText(), "ASCII");
  EXPECT_EQ(w.Combo1->count(), 31);
  EXPECT_EQ(state.CurrentMark, 1);
}

TEST_F(MainWindow, EnglishCaptions) {
  // Set before Open, so that the window is built in this language.
  state.Language = kLanguageEnglish;
  Dateifrm& w = Open("C:\\Proj");
  EXPECT_EQ(w.cmdEnd->text(), "Close");
  EXPECT_EQ(w.Check4->text(), "Search case sensitiv");
  EXPECT_EQ(w.Label1[0]->text(), "Search for:");
  EXPECT_EQ(w.cmdStop->toolTip(), "Stop search");
}

TEST_F(MainWindow, ListsShowTheStartFolder) {
  // Opened in lower case: the folder list shows the spelling of the disk, the drive list a small
  // letter.
  Dateifrm& w = Open("c:\\proj");
  EXPECT_EQ(w.Dir1->Path(), "C:\\Proj");
  EXPECT_EQ(w.Drive1->Drive(), "c:");
  // image.bin is missing because its type is not in the pattern list. The row numbers used further
  // down follow this order: .hidden.txt is row 0, alpha.txt row 1, Gamma.txt row 3.
  EXPECT_EQ(Files(),
            (std::vector<std::string>{".hidden.txt", "alpha.txt", "beta.bas", "Gamma.txt"}))
      << "hidden files too, sorted without regard to case";
  EXPECT_TRUE(w.cmdPrint->isEnabled());
  std::vector<QString> rows;
  for (int i = 0; i < w.Dir1->count(); ++i) rows.push_back(w.Dir1->item(i)->text());
  // Row 0 is the root, row 1 the folder itself and row 2 its first subfolder; the next test picks
  // its rows by these numbers.
  EXPECT_EQ(rows, (std::vector<QString>{"c:\\", "Proj", "sub"}));
  EXPECT_EQ(state.SearchFolder, "C:\\Proj\\");
}

TEST_F(MainWindow, FolderDoubleClickChangesFolderAndEmptiesTheViewer) {
  Dateifrm& w = Open("C:\\Proj");
  // Read after Open, so that only what the double click adds is compared.
  const int clears = viewer.clears;
  QListWidgetItem* sub = w.Dir1->item(2);
  DoubleClick(w.Dir1, w.Dir1->visualItemRect(sub).center());
  EXPECT_EQ(w.Dir1->Path(), "C:\\Proj\\sub");
  EXPECT_EQ(Files(), (std::vector<std::string>{"app.vbp", "deep.txt"}));
  EXPECT_EQ(state.SearchFolder, "C:\\Proj\\sub\\");
  EXPECT_EQ(viewer.clears, clears + 1);
  // Enter on the root goes up.
  w.Dir1->setCurrentRow(0);
  QTest::keyClick(w.Dir1, Qt::Key_Return);
  EXPECT_EQ(w.Dir1->Path(), "C:\\");
}

TEST_F(MainWindow, NameThatIsNotUtf8StillOpens) {
  // The byte E9 alone is not valid UTF-8, so the list can only show a replacement character. A
  // name rebuilt from the shown text would not exist on the disk; the load has to carry the
  // original byte.
  tree.Write("C/Odd/caf\xE9.txt", "needle\r\n");
  Dateifrm& w = Open("C:\\Odd");
  ASSERT_EQ(w.File1->count(), 1);
  EXPECT_TRUE(w.File1->item(0)->text().contains(QChar(0xFFFD)));
  ClickFile(0);
  ASSERT_EQ(viewer.loads.size(), 1u);
  EXPECT_EQ(viewer.loads[0].second, "F");
  EXPECT_TRUE(platform::FileExists(viewer.loads[0].first)) << "the name carries the host's byte";
}

TEST_F(MainWindow, SingleFolderSearch) {
  Dateifrm& w = Open("C:\\Proj");
  Search("needle");
  EXPECT_EQ(Results(), (std::vector<std::string>{".hidden.txt", "alpha.txt", "Gamma.txt"}));
  // Row 3 is Gamma.txt: beta.bas at row 2 is listed but holds no hit, so the row in the file list
  // differs from the place among the results.
  EXPECT_EQ(w.File1->currentRow(), 3) << "the last hit is selected";
  EXPECT_EQ(w.Label3->text(), "FERTIG!");
  EXPECT_TRUE(w.cmdAll->isEnabled());
  EXPECT_TRUE(w.cmdSearch->isEnabled());
  EXPECT_EQ(w.Text1[0]->toPlainText(), "needle") << "Enter breaks no line";
  // The search leaves its text selected, so that the next typing replaces it. A later test relies
  // on this when it types into the box after a run.
  EXPECT_EQ(w.Text1[0]->textCursor().selectedText(), "needle");
}

TEST_F(MainWindow, WholeWordAndCaseBoxesRuleTheSearch) {
  // Each file fails a different rule: "needles" is no whole word, and the small "needle" differs
  // in case. Only word.txt passes both, so a box that did nothing would show as an extra hit.
  tree.Write("C/Opt/word.txt", "a Needle here\r\n");
  tree.Write("C/Opt/part.txt", "needles\r\n");
  tree.Write("C/Opt/lower.txt", "a needle here\r\n");
  Dateifrm& w = Open("C:\\Opt");
  const struct {
    bool wholeWord, caseSensitive;
    std::vector<std::string> hits;
  } cases[] = {
      {false, false, {"lower.txt", "part.txt", "word.txt"}},
      {true, false, {"lower.txt", "word.txt"}},
      {false, true, {"word.txt"}},
      {true, true, {"word.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "whole word " << c.wholeWord << ", case " << c.caseSensitive);
    // The same window serves all four cases and its boxes keep their state, so a box is clicked
    // only when it differs from the case. From the second case to the third both are clicked.
    if (w.Check3->isChecked() != c.wholeWord) QTest::mouseClick(w.Check3, Qt::LeftButton);
    if (w.Check4->isChecked() != c.caseSensitive) QTest::mouseClick(w.Check4, Qt::LeftButton);
    EXPECT_EQ(state.WholeWord, c.wholeWord);
    EXPECT_EQ(state.CompareMode, c.caseSensitive ? CaseMode::Exact : CaseMode::IgnoreCase);
    Search("Needle");
    EXPECT_EQ(Results(), c.hits);
  }
}

TEST_F(MainWindow, EnterInTheReplacementBoxSearches) {
  Dateifrm& w = Open("C:\\Proj");
  w.Text1[0]->setPlainText("needle");
  w.Text1[1]->setPlainText("pin");
  // The key goes to the second box, but the search must take the text of the first: "pin" occurs
  // in no file, so the three hits can come only from "needle".
  QTest::keyClick(w.Text1[1], Qt::Key_Return);
  WaitForSearch();
  EXPECT_EQ(Results(), (std::vector<std::string>{".hidden.txt", "alpha.txt", "Gamma.txt"}));
  EXPECT_EQ(w.Text1[1]->toPlainText(), "pin") << "Enter breaks no line";
  EXPECT_EQ(w.Label3->text(), "FERTIG!");
}

TEST_F(MainWindow, EmptySearchTextBeepsAndLeavesTheFileListUsable) {
  Dateifrm& w = Open("C:\\Proj");
  const int beeps = platform::BeepCount();
  const int clears = viewer.clears;
  // The refused search still empties the viewer and beeps, but it starts nothing, so replacing in
  // all files stays disabled.
  QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
  EXPECT_EQ(platform::BeepCount(), beeps + 1);
  EXPECT_TRUE(Results().empty());
  EXPECT_EQ(viewer.clears, clears + 1);
  EXPECT_FALSE(w.SearchRunning());
  EXPECT_FALSE(w.cmdAll->isEnabled());
  // A refused search must not leave the file list locked: row 1 is alpha.txt and opens as usual.
  ClickFile(1);
  ASSERT_EQ(viewer.loads.size(), 1u);
  EXPECT_EQ(viewer.loads[0].first, "C:\\Proj\\alpha.txt");
  EXPECT_EQ(viewer.focused, 1);
}

TEST_F(MainWindow, FolderWithoutListedFilesEndsSilently) {
  // The only file has a type outside the pattern list, so there is no file to search although it
  // holds the text. The label stays empty rather than saying that the search is done.
  tree.Write("C/Bare/picture.bin", "needle\r\n");
  Dateifrm& w = Open("C:\\Bare");
  Search("needle");
  EXPECT_EQ(w.Label3->text(), "");
  EXPECT_FALSE(w.cmdAll->isEnabled());
}

TEST_F(MainWindow, StopHasNoEffectOnASingleFolderSearch) {
  WriteHits("C/Big", 5000);
  Dateifrm& w = Open("C:\\Big");
  StartSearch("needle");
  // 5,000 files keep the search busy when this click arrives. The full count and the cleared flag
  // show that the request is dropped, neither obeyed nor kept for a later search.
  w.cmdStop->click();
  WaitForSearch();
  EXPECT_EQ(w.Label3->text(), "FERTIG!");
  EXPECT_EQ(Results().size(), 5000u);
  EXPECT_FALSE(state.StopRequested);
}

// A search in either mode ends when its window closes, as it does when its folder changes.
struct SearchMode {
  const char* name;
  bool subfolders;
};
constexpr SearchMode kSearchModes[] = {{"single folder", false}, {"subfolders", true}};

TEST_F(MainWindow, ClosingTheWindowEndsTheSearchInEitherMode) {
  WriteBigTree();
  for (const SearchMode& mode : kSearchModes) {
    SCOPED_TRACE(mode.name);
    Dateifrm& w = Open("C:\\Big");
    if (mode.subfolders) QTest::mouseClick(w.Check2, Qt::LeftButton);
    StartSearch("needle");
    // The closed window object still exists, so its label and results can be read below. Only
    // window.reset() destroys it and makes room for the window of the next mode.
    w.close();
    WaitForSearch();
    EXPECT_EQ(w.Label3->text(), "Suche abgebrochen!");
    // Only an upper bound: how many hits were listed before the close depends on the machine's
    // speed.
    EXPECT_LT(Results().size(), mode.subfolders ? 7000u : 5000u);
    window.reset();
  }
}

TEST_F(MainWindow, FolderChangeMidSearchListsOnlySearchedFiles) {
  WriteBigTree();
  // Files of the same names in the folder changed to, which a late hit would name instead.
  WriteHits("C/Other", 100);
  for (const SearchMode& mode : kSearchModes) {
    SCOPED_TRACE(mode.name);
    Dateifrm& w = Open("C:\\Big");
    if (mode.subfolders) QTest::mouseClick(w.Check2, Qt::LeftButton);
    StartSearch("needle");
    // n0.txt to n99.txt exist in both folders, so a hit that came late would find a row to mark
    // here. Row -1 shows that none did.
    ASSERT_TRUE(w.Dir1->SetPath("C:\\Other"));
    WaitForSearch();
    EXPECT_EQ(state.SearchFolder, "C:\\Other\\");
    EXPECT_EQ(Results(), std::vector<std::string>{}) << "nothing of the old folder is listed";
    EXPECT_EQ(w.Label3->text(), "Suche abgebrochen!");
    EXPECT_EQ(w.File1->currentRow(), -1) << "no hit of the old folder is marked in the new one";
    window.reset();
  }
}

TEST_F(MainWindow, FileTypeChangeMidSearchLeavesTheSearchsResults) {
  // Files of another type that sort first: the list built again holds every name at another row.
  WriteHits("C/Mixed", 3000);
  // a1000.bin to a1049.bin sort before n0.txt. When all types are listed, each searched file
  // therefore moves down by 50 rows and the list holds 3,000 + 50 = 3,050 names. A search that
  // kept row numbers would read the wrong files.
  for (int i = 0; i < 50; ++i) tree.Write(NumberedFolder("C/Mixed/a", i) + ".bin", "needle\r\n");
  const std::function<void(Dateifrm&)> changes[] = {
      [](Dateifrm& w) { QTest::mouseClick(w.Check1, Qt::LeftButton); },
      [](Dateifrm& w) {
        const int all = w.Combo1->findText(" *.*");
        w.Combo1->setCurrentIndex(all);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the test sends it itself.
        emit w.Combo1->activated(all);
      },
  };
  for (const auto& change : changes) {
    Dateifrm& w = Open("C:\\Mixed");
    // Copied before the change, because Files() reads the list as it is now and the change builds
    // it anew.
    const std::vector<std::string> searched = Files();
    StartSearch("needle");
    change(w);
    ASSERT_EQ(Files().size(), 3050u);
    WaitForSearch();
    EXPECT_EQ(Results(), searched) << "the files listed when the search began, each once";
    EXPECT_EQ(w.Label3->text(), "FERTIG!");
    EXPECT_EQ(w.File1->SelectedName(), searched.back()) << "the last hit is marked by its name";
    window.reset();
  }
}

TEST_F(MainWindow, SubfolderSearchTakesTheFileListsPlace) {
  Dateifrm& w = Open("C:\\Proj");
  const QRect listPlace = w.List1->geometry();
  const int beeps = platform::BeepCount();
  QTest::mouseClick(w.Check2, Qt::LeftButton);
  Search("NEEDLE");
  // A hit below the search folder is listed by its path relative to that folder. The capital
  // search text finds small letters because the case box is not checked.
  EXPECT_EQ(Results(), (std::vector<std::string>{"alpha.txt", "Gamma.txt", "sub\\deep.txt"}))
      << "hidden files are not examined in the walk";
  EXPECT_EQ(w.Label3->text(), "FERTIG!");
  EXPECT_EQ(platform::BeepCount(), beeps + 1);
  EXPECT_TRUE(w.File1->isHidden());
  // The result list moves up to one pixel below the top of the hidden file list, and its lower
  // edge ends one pixel below its old one.
  EXPECT_EQ(w.List1->y(), w.File1->y() + 1);
  EXPECT_EQ(w.List1->y() + w.List1->height(), listPlace.y() + listPlace.height() + 1);
  // Unchecking the box puts both lists back.
  QTest::mouseClick(w.Check2, Qt::LeftButton);
  EXPECT_EQ(w.List1->geometry(), listPlace);
  EXPECT_FALSE(w.File1->isHidden());
}

TEST_F(MainWindow, EachSubfolderSearchGrowsTheResultList) {
  Dateifrm& w = Open("C:\\Proj");
  QTest::mouseClick(w.Check2, Qt::LeftButton);
  Search("needle");
  const QRect first = w.List1->geometry();
  for (int search = 1; search <= 3; ++search) {
    Search("needle");
    EXPECT_EQ(w.List1->y(), first.y()) << search;
    // Px(15) is one pixel: the top edge stays and each further search adds one pixel of height, so
    // the third one gives three more than the first.
    EXPECT_EQ(w.List1->height(), first.height() + search * Px(15)) << search;
  }
}

TEST_F(MainWindow, StopEndsASubfolderSearchMidway) {
  // 300 folders of 20 files make 6,000 hits, with no file in C:\Big itself. Each hit thus belongs
  // to a group of 20, which lets the count below show whether a folder was left half listed.
  for (int folder = 0; folder < 300; ++folder) WriteHits(NumberedFolder("C/Big/f", folder), 20);
  Dateifrm& w = Open("C:\\Big");
  QTest::mouseClick(w.Check2, Qt::LeftButton);
  // The whole walk first: what a stopped one lists must be the start of it.
  Search("needle");
  const std::vector<std::string> whole = Results();
  ASSERT_EQ(whole.size(), 6000u);
  // The stop comes while the walk is still in its first folders, so a Stop that does nothing
  // leaves all 300 folders listed.
  StartAndWaitForHits("needle");
  // The button stays disabled while the walk runs, so a second search can't be started on top of
  // it.
  EXPECT_FALSE(w.cmdSearch->isEnabled());
  QTest::mouseClick(w.cmdStop, Qt::LeftButton);
  WaitForSearch();
  const std::vector<std::string> stopped = Results();
  EXPECT_EQ(w.Label3->text(), "Suche abgebrochen!");
  EXPECT_GT(stopped.size(), 0u);
  EXPECT_LT(stopped.size(), whole.size());
  EXPECT_EQ(stopped.size() % 20, 0u) << "a stop is seen at the start of a folder";
  // Compares the first stopped.size() entries of the whole walk; the whole list has to be at least
  // that long.
  EXPECT_TRUE(std::equal(stopped.begin(), stopped.end(), whole.begin()))
      << "the folders before the stop, in the walk's order";
  EXPECT_TRUE(w.cmdSearch->isEnabled());
  EXPECT_FALSE(state.StopRequested);
  // The next search runs whole.
  Search("needle");
  EXPECT_EQ(Results(), whole);
  EXPECT_EQ(w.Label3->text(), "FERTIG!");
}

TEST_F(MainWindow, StopAfterTheWalksLastFolderSaysFertig) {
  // One folder: a stop that comes once the walk is in it ends nothing.
  WriteHits("C/Big", 20000);
  Dateifrm& w = Open("C:\\Big");
  QTest::mouseClick(w.Check2, Qt::LeftButton);
  StartAndWaitForHits("needle");
  // A stop is looked at only at the start of a folder, and no further folder follows here. All
  // 20,000 hits are therefore listed, and the request is cleared at the end of the search.
  w.cmdStop->click();
  WaitForSearch();
  EXPECT_EQ(Results().size(), 20000u);
  EXPECT_EQ(w.Label3->text(), "FERTIG!");
  EXPECT_FALSE(state.StopRequested);
}

TEST_F(MainWindow, StopWhileNoSearchRunsIsForgotten) {
  Dateifrm& w = Open("C:\\Proj");
  // Were this request kept, the walk started below would stop at its first folder and report that
  // it was broken off.
  QTest::mouseClick(w.cmdStop, Qt::LeftButton);
  QTest::mouseClick(w.Check2, Qt::LeftButton);
  Search("needle");
  EXPECT_EQ(w.Label3->text(), "FERTIG!");
  EXPECT_EQ(Results().size(), 3u);
}

TEST_F(MainWindow, MovingBetweenFourMarks) {
  Dateifrm& w = Open("C:\\Proj");
  // The marks are set by hand, with no file loaded. MarkUpper is the index of the last mark and
  // CurrentMark that of the present one, so four marks run from 0 to 3.
  state.Marks = {0, 10, 20, 30};
  state.MarkUpper = 3;
  state.CurrentMark = 0;
  state.SearchLength = 6;
  // Without this the clicks below would reach a disabled button and do nothing.
  w.SetNextEnabled(true);
  const int beeps = platform::BeepCount();
  // Three clicks go from index 0 to 3 and select the marks at 10, 20 and 30, each 6 long. The mark
  // at 0 is where the move starts, so it is not selected again.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  EXPECT_EQ(viewer.selections, (std::vector<std::pair<int, int>>{{10, 6}, {20, 6}, {30, 6}}));
  EXPECT_TRUE(w.cmdPrev->isEnabled());
  // At the last mark a further click only beeps and disables the button.
  QTest::mouseClick(w.cmdNext, Qt::LeftButton);
  EXPECT_EQ(platform::BeepCount(), beeps + 1);
  EXPECT_FALSE(w.cmdNext->isEnabled());
  // Left and Right in the result list work while the buttons are disabled.
  w.SetPrevNextEnabled(false);
  viewer.selections.clear();
  // Four keys from index 3 make three moves, to 20, 10 and 0; the fourth finds no mark before the
  // first and beeps, the second beep in all.
  for (int i = 0; i < 4; ++i) QTest::keyClick(w.List1, Qt::Key_Left);
  EXPECT_EQ(viewer.selections, (std::vector<std::pair<int, int>>{{20, 6}, {10, 6}, {0, 6}}));
  EXPECT_EQ(platform::BeepCount(), beeps + 2);
  EXPECT_FALSE(w.cmdPrev->isEnabled());
  QTest::keyClick(w.List1, Qt::Key_Right);
  EXPECT_EQ(state.CurrentMark, 1);
  // Moving by key also sets the buttons: leaving the first mark enables the way back again.
  EXPECT_TRUE(w.cmdPrev->isEnabled());
}

TEST_F(MainWindow, MovingToAMarkRunsNoOtherEventMidway) {
  Dateifrm& w = Open("C:\\Proj");
  state.Marks = {0, 10};
  state.MarkUpper = 1;
  state.CurrentMark = 0;
  bool ran = false;
  // A queued call runs only when an event loop turns. If the handler turned one, ran would be true
  // on its return; the wait at the end shows that the call was really pending.
  QMetaObject::invokeMethod(
      &w, [&ran] { ran = true; }, Qt::QueuedConnection);
  w.cmdNext_Click();
  EXPECT_EQ(state.CurrentMark, 1);
  EXPECT_FALSE(ran) << "a queued event ran inside the click";
  EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 2000));
}

TEST_F(MainWindow, ControlsThatOutliveTheWindowReachNoCallback) {
  Dateifrm& w = Open("C:\\Proj");
  // The pointer is used while the window is being destroyed, when the box is still alive but the
  // window no longer answers for it.
  TextBox* box = w.Text1[0];
  box->setPlainText("needle");
  bool selected = false;
  // The first control goes first; the search box, still there, then gains the focus.
  QObject::connect(w.Drive1, &QObject::destroyed, [box, &selected] {
    // A focus callback that still reached the window would select the text. The flag is read here,
    // because the box itself is gone after the reset.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(box, &focusIn);
    selected = box->textCursor().hasSelection();
  });
  window.reset();
  EXPECT_FALSE(selected);
}

TEST_F(MainWindow, ResultClickAsksToSaveThenLoadsWithMarks) {
  Dateifrm& w = Open("C:\\Proj");
  Search("needle");
  // Modified and hasText together make the click meet a viewer with unsaved text, which brings up
  // the question.
  state.Modified = true;
  viewer.hasText = true;
  // Enabled first, so that finding both disabled afterwards is the work of the click.
  w.SetPrevNextEnabled(true);
  ClickResult(1);
  EXPECT_EQ(viewer.saves, 1) << "the question's default answer is Yes";
  ASSERT_EQ(viewer.loads.size(), 1u);
  // Row 1 of the results is alpha.txt, after .hidden.txt. A file opened from the results is loaded
  // with "L", one from the file list with "F".
  EXPECT_EQ(viewer.loads[0], std::make_pair(std::string("C:\\Proj\\alpha.txt"), std::string("L")));
  EXPECT_EQ(state.CurrentMark, 0);
  EXPECT_FALSE(w.cmdPrev->isEnabled());
  EXPECT_FALSE(w.cmdNext->isEnabled());
  EXPECT_FALSE(state.Modified);
  EXPECT_EQ(w.Label3->text(), "");
}

TEST_F(MainWindow, FileClickDuringASearchOpensNothing) {
  Dateifrm& w = Open("C:\\Proj");
  w.Text1[0]->setPlainText("needle");
  // Called directly rather than clicked, so that no event loop turns between the start of the
  // search and the click on the file.
  w.cmdSearch_Click();
  ClickFile(2);
  const bool opened = !viewer.loads.empty();
  WaitForSearch();
  EXPECT_FALSE(opened && w.SearchRunning());
  // While following a file the viewer opened, a click does nothing at all.
  viewer.loads.clear();
  state.FollowingFile = true;
  ClickFile(2);
  EXPECT_TRUE(viewer.loads.empty());
}

TEST_F(MainWindow, FollowFileSelectsTheOpenedFile) {
  Dateifrm& w = Open("C:\\Proj");
  const int clears = viewer.clears;
  // The folder changes as it does on a double click, but here the viewer already shows the file
  // and must not be emptied.
  w.FollowFile("C:\\Proj\\sub", "deep.txt");
  EXPECT_EQ(w.Dir1->Path(), "C:\\Proj\\sub");
  EXPECT_EQ(w.File1->SelectedName(), "deep.txt");
  EXPECT_EQ(viewer.clears, clears) << "the viewer keeps its file";
  // A flag left set would make the file list ignore the next clicks.
  EXPECT_FALSE(state.FollowingFile);
  w.FollowFile("C:\\Proj", "image.bin");
  EXPECT_EQ(w.File1->SelectedName(), "") << "not in the file list: no selection";
}

TEST_F(MainWindow, FileTypeBox) {
  Dateifrm& w = Open("C:\\Proj");
  // Selected so that the typing replaces the entry in the box instead of adding to it.
  w.Combo1->lineEdit()->selectAll();
  QTest::keyClicks(w.Combo1->lineEdit(), "txt");
  // The typed "txt" becomes the list's own entry, with the blank in front.
  EXPECT_EQ(w.Combo1->currentText(), " txt");
  EXPECT_EQ(Files(), (std::vector<std::string>{".hidden.txt", "alpha.txt", "Gamma.txt"}));
  w.Combo1->lineEdit()->selectAll();
  // A text with a star is a pattern as it stands. It reaches image.bin too, whose type the pattern
  // list leaves out.
  QTest::keyClicks(w.Combo1->lineEdit(), "*.b*");
  EXPECT_EQ(Files(), (std::vector<std::string>{"beta.bas", "image.bin"}));
  // Choosing entries from the list.
  const int bas = w.Combo1->findText(" bas");
  ASSERT_GE(bas, 0);
  w.Combo1->setCurrentIndex(bas);
  emit w.Combo1->activated(bas);
  EXPECT_EQ(Files(), (std::vector<std::string>{"beta.bas"}));
  const int ascii = w.Combo1->findText("ASCII");
  w.Combo1->setCurrentIndex(ascii);
  emit w.Combo1->activated(ascii);
  // "ASCII" chosen from the list stands for the whole pattern list again, which gives the four
  // files from the start.
  EXPECT_EQ(Files().size(), 4u);
}

TEST_F(MainWindow, PatternListWithoutSemicolon) {
  // Without a semicolon the box gets no entries, but the single pattern still decides which files
  // are listed.
  state.PatternList = "*.txt";
  Dateifrm& w = Open("C:\\Proj");
  EXPECT_EQ(w.Combo1->count(), 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{".hidden.txt", "alpha.txt", "Gamma.txt"}));
}

TEST_F(MainWindow, ListFileOnTheDesktop) {
  tree.Write("config/registry.reg",
             "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
             "Explorer\\Shell Folders]\n\"Desktop\"=\"C:\\\\Desk\"\n");
  // Two names are taken, so the list must go to files2.txt and leave both old files alone.
  tree.Write("C/Desk/files.txt", "old");
  tree.Write("C/Desk/files1.txt", "old");
  Dateifrm& w = Open("C:\\Proj");
  const int beeps = platform::BeepCount();
  QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
  // The names are written in lower case, so Gamma.txt appears as gamma.txt, in the order of the
  // file list.
  EXPECT_EQ(tree.Read("C/Desk/files2.txt"),
            ".hidden.txt\r\nalpha.txt\r\nbeta.bas\r\ngamma.txt\r\n");
  EXPECT_EQ(platform::BeepCount(), beeps + 1);
  // An empty file list writes nothing, and still beeps; the button is disabled then.
  tree.MakeFolder("C/Empty");
  w.Dir1->SetPath("C:\\Empty");
  EXPECT_FALSE(w.cmdPrint->isEnabled());
  // click() has no effect on a disabled button, so files3.txt, the next free name, must not
  // appear.
  w.cmdPrint->click();
  EXPECT_FALSE(std::filesystem::exists(tree.Path("C/Desk/files3.txt")));
}

TEST_F(MainWindow, ListFileThatCannotBeWrittenEndsWithoutABeep) {
  // The registry names a desktop folder that is never made, so writing there fails.
  tree.Write("config/registry.reg",
             "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
             "Explorer\\Shell Folders]\n\"Desktop\"=\"C:\\\\Gone\"\n");
  Dateifrm& w = Open("C:\\Proj");
  const int beeps = platform::BeepCount();
  ::testing::internal::CaptureStdout();
  QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
  const std::string shown = ::testing::internal::GetCapturedStdout();
  // Only the beginning is compared; the text after the file's name is left open.
  EXPECT_TRUE(
      shown.starts_with("Die Liste konnte nicht geschrieben werden:\r\nC:\\Gone\\files.txt\r\n"))
      << shown;
  EXPECT_EQ(platform::BeepCount(), beeps) << "no beep as on success";
  EXPECT_FALSE(tree.Exists("C/Gone"));
}

TEST_F(MainWindow, ProjectDoubleClickStartsTheIdeUnquoted) {
  // The script writes each argument with a "|" behind it into a temporary file and renames that at
  // the end. The name args thus appears only when the text is complete, and the wait below can't
  // catch it half written. Mode 0755 lets it be started as a program.
  tree.Write("C/Ide/ide.sh",
             "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
             "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n",
             0755);
  tree.Write("C/My Proj/app.vbp", "Type=Exe\r\n");
  tree.Write("C/My Proj/notes.txt", "x\r\n");
  state.IdePath = "C:\\Ide\\ide.sh";
  Dateifrm& w = Open("C:\\My Proj");
  ASSERT_EQ(Files(), (std::vector<std::string>{"app.vbp", "notes.txt"}));
  // A double click on notes.txt, which is no project, comes first and must not start the script.
  DoubleClick(w.File1, w.File1->visualItemRect(w.File1->item(1)).center());
  DoubleClick(w.File1, w.File1->visualItemRect(w.File1->item(0)).center());
  // The script runs as a process of its own and ends some time after the double click has
  // returned.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return std::filesystem::exists(tree.Path("C/Ide/args")); }, 5000));
  // The blank in "My Proj" splits the one path into two arguments.
  EXPECT_EQ(tree.Read("C/Ide/args"), "C:\\My|Proj\\app.vbp|") << "the parameter text is not quoted";
}

TEST_F(MainWindow, DriveThatCannotBeListedGoesBack) {
  // Drive Q: points to a folder that does not exist. The drive map is read again so that it
  // follows the changed variable, and only then is the window opened.
  platform::testing::ScopedEnv drives("WORKBENCH_DRIVES",
                                      "C=" + tree.Path("C") + ";Q=" + tree.Path("missing"));
  platform::ReloadDriveMap();
  Dateifrm& w = Open("C:\\Proj");
  w.Drive1->Refresh();
  w.Drive1->ShowDriveOf("C:\\Proj");
  ASSERT_EQ(w.Drive1->count(), 2);
  // Row 1 is Q:. Choosing it fails, so the drive list and the folder list must both return to
  // where they were.
  w.Drive1->setCurrentIndex(1);
  emit w.Drive1->activated(1);
  EXPECT_EQ(w.Drive1->Drive(), "c:");
  EXPECT_EQ(w.Dir1->Path(), "C:\\Proj");
}

TEST_F(MainWindow, HintShowsTheWholeNameOfANarrowList) {
  // 60 letters are wider than the list, so the name is cut off there; a.txt at row 0 fits and
  // needs no hint.
  const std::string longName(60, 'x');
  tree.Write("C/Hint/" + longName + ".txt", "x");
  tree.Write("C/Hint/a.txt", "x");
  Dateifrm& w = Open("C:\\Hint");
  // By default Qt shows hints only in the active window.
  QApplication::setActiveWindow(&w);
  const QPoint shortEntry = w.File1->visualItemRect(w.File1->item(0)).center();
  const QPoint longEntry = w.File1->visualItemRect(w.File1->item(1)).center();
  MoveMouse(w.File1->viewport(), longEntry);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return QToolTip::text() == QString::fromStdString(longName + ".txt"); }, 2000));
  // Moving to a name that fits must take the old hint away, not leave it over the list.
  MoveMouse(w.File1->viewport(), shortEntry);
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(MainWindow, SplitterMovesTheListsOnBothSides) {
  Dateifrm& w = Open("C:\\Proj");
  const QRect dir = w.Dir1->geometry();
  const QRect file = w.File1->geometry();
  QTest::mousePress(w.Picture1, Qt::LeftButton, {}, QPoint(0, 10));
  // Positions count from the bar's own left edge, so -30 is 30 pixels to its left. The event is
  // built by hand because the left button has to be held during the move.
  QMouseEvent move(QEvent::MouseMove, QPointF(-30, 10), w.Picture1->mapToGlobal(QPointF(-30, 10)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.Picture1, &move);
  QTest::mouseRelease(w.Picture1, Qt::LeftButton, {}, QPoint(-30, 10));
  // The 30 pixels change sides: the drive and folder lists lose them, and the file list starts 30
  // further left and grows by as much.
  EXPECT_EQ(w.Dir1->width(), dir.width() - 30);
  EXPECT_EQ(w.Drive1->width(), dir.width() - 30);
  EXPECT_EQ(w.File1->x(), file.x() - 30);
  EXPECT_EQ(w.File1->width(), file.width() + 30);
  EXPECT_EQ(w.File1->x() + w.File1->width(), file.x() + file.width()) << "the right edge stays";
  // Far to the left, the folder lists keep their minimum.
  QTest::mousePress(w.Picture1, Qt::LeftButton, {}, QPoint(0, 10));
  // The window is Px(5295) = 353 pixels wide, so 500 to the left goes past its edge. Without a
  // minimum the folder lists would end up with a width below zero.
  QMouseEvent far(QEvent::MouseMove, QPointF(-500, 10), w.Picture1->mapToGlobal(QPointF(-500, 10)),
                  Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.Picture1, &far);
  EXPECT_GE(w.Dir1->width(), 40);
}

TEST_F(MainWindow, GeometryKeptAcrossTwoStarts) {
  Open("C:\\Proj");
  // The position is kept when the window closes, so the move comes before the close; the reset
  // then lets the second Open build a new window that has to read it.
  window->move(120, 90);
  window->close();
  EXPECT_EQ(closeRequests, 1) << "closing the window ends the program";
  window.reset();
  Open("C:\\Proj");
  EXPECT_EQ(window->pos(), QPoint(120, 90));
  // A geometry that lies off every screen is ignored.
  window->move(30000, 30000);
  window->close();
  window.reset();
  Open("C:\\Proj");
  // Where the window goes instead is left open; it just must not follow the kept position off the
  // screens.
  EXPECT_NE(window->pos(), QPoint(30000, 30000));
}

// Finds a button by its caption, for one that box.button() has no standard name for. Gives null
// when no caption matches.
QAbstractButton* ButtonCaptioned(QMessageBox& box, const QString& caption) {
  for (QAbstractButton* button : box.buttons()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

// The box that ends replace in all files offers to undo the run beside OK; the question before
// the undo defaults to No; after a Yes every file is back, and the box says which.
TEST_F(MainWindow, ReplaceInAllFilesIsUndoneFromItsClosingBox) {
  Dateifrm& w = Open("C:\\Proj");
  // The texts before the first run are kept for the end of the test, where they must still differ
  // from the files.
  const std::string alpha = tree.Read("C/Proj/alpha.txt");
  const std::string gamma = tree.Read("C/Proj/Gamma.txt");
  // Makes the boxes real ones, which AnswerBoxes can press buttons in; elsewhere in these tests
  // their text goes to standard output.
  const workbench::testing::ScopedEnv realBoxes("WORKBENCH_BATCH", "0");
  const QString undoCaption = QString::fromUtf8(ButtonCaption(state.Language, "Undo").data());
  ASSERT_FALSE(undoCaption.isEmpty());
  const auto undo = [&](QMessageBox& box) { return ButtonCaptioned(box, undoCaption); };
  QStringList texts;

  // The question's default keeps the run.
  Search("needle");
  w.Text1[1]->setPlainText("pin");
  // The answers are set up before the run, because the boxes open inside ReplaceInAll and wait
  // there. The first presses undo and the second takes the default of the question, so there are
  // two texts and the files keep "pin".
  AnswerBoxes({undo, [](QMessageBox& box) { return box.defaultButton(); }}, texts);
  ReplaceInAll();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].startsWith("Fertig!")) << texts[0].toStdString();
  EXPECT_EQ(tree.Read("C/Proj/alpha.txt"), "one pin here\r\n");

  texts.clear();
  Search("pin");
  w.Text1[1]->setPlainText("nail");
  // A Yes leads to a third box, which reports what was put back and is closed with OK.
  AnswerBoxes({undo, [](QMessageBox& box) { return box.button(QMessageBox::Yes); },
               [](QMessageBox& box) { return box.button(QMessageBox::Ok); }},
              texts);
  ReplaceInAll();
  ASSERT_EQ(texts.size(), 3);
  // The second run wrote "nail" over "pin", so its undo brings back "pin".
  EXPECT_EQ(tree.Read("C/Proj/alpha.txt"), "one pin here\r\n");
  EXPECT_EQ(tree.Read("C/Proj/Gamma.txt"), "pin again\r\n");
  // Three files, because the hidden one is searched and rewritten in the single folder as well.
  EXPECT_TRUE(
      texts[2].startsWith(QString::fromUtf8("Rückgängig gemacht!\r\n\r\nZurückgesetzt in 3 "
                                            "Dateien:")))
      << texts.join("|").toStdString();
  // The undo goes back one run only: the first replacement, which was kept, still stands and the
  // original texts do not return.
  EXPECT_NE(alpha, tree.Read("C/Proj/alpha.txt"));
  EXPECT_NE(gamma, tree.Read("C/Proj/Gamma.txt"));
}

TEST_F(MainWindow, ReplaceInAllListedFiles) {
  Dateifrm& w = Open("C:\\Proj");
  Search("needle");
  w.Text1[1]->setPlainText("pin");
  ReplaceInAll();
  EXPECT_EQ(tree.Read("C/Proj/alpha.txt"), "one pin here\r\n");
  EXPECT_EQ(tree.Read("C/Proj/Gamma.txt"), "pin again\r\n");
  EXPECT_FALSE(w.cmdAll->isEnabled()) << "once per search";
  // An empty replacement asks first; the default answer is No.
  Search("pin");
  w.Text1[1]->clear();
  // Clicked directly, as no run starts that could be waited for: the default answer No ends it at
  // the question.
  QTest::mouseClick(w.cmdAll, Qt::LeftButton);
  EXPECT_FALSE(w.ReplaceRunning());
  EXPECT_EQ(tree.Read("C/Proj/alpha.txt"), "one pin here\r\n");
  // Even a refused replacement uses up the search, so another one has to follow before the next
  // run.
  EXPECT_FALSE(w.cmdAll->isEnabled());
  // A listed file that cannot be rewritten is passed over and named at the end.
  Search("pin");
  w.Text1[1]->setPlainText("nail");
  // Removed after the search, so the result list still names a file that is no longer there.
  std::filesystem::remove(tree.Path("C/Proj/alpha.txt"));
  ::testing::internal::CaptureStdout();
  ReplaceInAll();
  // The report separates its lines with CR LF and ends without one; the single line feed at the
  // end comes from the printing.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Fertig!\r\n\r\nNicht ersetzt in 1 Datei:\r\nalpha.txt\n");
  EXPECT_EQ(tree.Read("C/Proj/Gamma.txt"), "nail again\r\n");
}

TEST_F(MainWindow, TheBoxesSearchAndReplaceUnicodeInEachFilesEncoding) {
  // F6 and DF are ö and ß in Windows-1252. The literal is split before the "e" because that is a
  // hex digit too, and the compiler would read it as part of the escape.
  tree.Write("C/Uni/ansi.txt",
             "Die Gr\xF6\xDF"
             "e\r\n");
  tree.Write("C/Uni/utf8.txt", "Die Größe, Привет\r\n");
  tree.Write("C/Uni/zwei.txt", "erste Zeile\r\nzweite\xC2\xA0Zeile\r\n");
  Dateifrm& w = Open("C:\\Uni");
  // Ignoring case does not make SS equal to ß, so no file is found, while "größe" below finds the
  // word in both encodings.
  Search(QString::fromUtf8("GRÖSSE"));
  EXPECT_TRUE(Results().empty());
  Search(QString::fromUtf8("größe"));
  EXPECT_EQ(Results(), (std::vector<std::string>{"ansi.txt", "utf8.txt"}));
  Search(QString::fromUtf8("привет"));
  EXPECT_EQ(Results(), (std::vector<std::string>{"utf8.txt"}));
  // Two lines reach the search with CR LF, a no-break space as itself.
  Search(QString::fromUtf8("Zeile\nzweite\u00A0Zeile"));
  EXPECT_EQ(Results(), (std::vector<std::string>{"zwei.txt"}));
  w.Text1[1]->setPlainText(QString::fromUtf8("Zeile\nund"));
  ReplaceInAll();
  // The hit runs over the end of the line, from the last word of the first line into the second.
  // The line feed of the replacement is written as CR LF, so the file still has two lines.
  EXPECT_EQ(tree.Read("C/Uni/zwei.txt"), "erste Zeile\r\nund\r\n");

  // A Windows-1252 file that cannot hold the replacement is named, never written with "?".
  Search(QString::fromUtf8("größe"));
  // Windows-1252 has no Cyrillic letters, while the UTF-8 file can take them. The same run must
  // therefore rewrite one file and leave the other byte for byte as it was.
  w.Text1[1]->setPlainText(QString::fromUtf8("Размер"));
  ::testing::internal::CaptureStdout();
  ReplaceInAll();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Fertig!\r\n\r\nNicht ersetzt in 1 Datei:\r\nansi.txt\n");
  EXPECT_EQ(tree.Read("C/Uni/ansi.txt"),
            "Die Gr\xF6\xDF"
            "e\r\n");
  EXPECT_EQ(tree.Read("C/Uni/utf8.txt"), "Die Размер, Привет\r\n");
}

// Another program appends to a listed file right before its rewrite would replace it.
TEST_F(MainWindow, AFileChangedDuringReplaceInAllFilesIsNamedAndKeepsTheChange) {
  Dateifrm& w = Open("C:\\Proj");
  Search("needle");
  w.Text1[1]->setPlainText("pin");
  const std::string alpha = tree.Path("C/Proj/alpha.txt");
  struct stat listed {};
  // The hook below gets only a descriptor, with no name, and is called for other files too. The
  // inode number tells it when alpha.txt is at hand.
  ASSERT_EQ(::stat(alpha.c_str(), &listed), 0);
  platform::fault::OnRewriteStep([&](platform::RewriteStep step, int fd) {
    struct stat status {};
    if (step == platform::RewriteStep::Recheck && ::fstat(fd, &status) == 0 &&
        status.st_ino == listed.st_ino) {
      // Appends through the name at the recheck, the moment before the new text would take the
      // file's place. The change has to be noticed there, or the added line would be lost.
      std::ofstream(alpha, std::ios::app) << "an editor's line\r\n";
    }
  });
  ::testing::internal::CaptureStdout();
  ReplaceInAll();
  const std::string report = ::testing::internal::GetCapturedStdout();
  // The hook refers to variables of this test, so it must be gone before they are.
  platform::fault::ClearFileFaults();
  EXPECT_EQ(report, "Fertig!\r\n\r\nNicht ersetzt in 1 Datei:\r\nalpha.txt\n");
  // The old "Needle" and the added line are both there: the file was not rewritten at all, while
  // the other files went on as usual.
  EXPECT_EQ(tree.Read("C/Proj/alpha.txt"), "one Needle here\r\nan editor's line\r\n");
  EXPECT_EQ(tree.Read("C/Proj/Gamma.txt"), "pin again\r\n");
}

TEST_F(MainWindow, ReplaceInAllTakesNoInputUntilItEnds) {
  for (int i = 0; i < 20; ++i) tree.Write(ManyFile(i), "a needle\r\n");
  Dateifrm& w = Open("C:\\Many");
  Search("needle");
  ASSERT_EQ(Results().size(), 20u);
  w.Text1[1]->setPlainText("pin");
  QTest::mouseClick(w.cmdAll, Qt::LeftButton);
  // The run ends when the window's event loop takes its end, not before.
  ASSERT_TRUE(w.ReplaceRunning());
  {
    // Typing and clicking while the files are rewritten change nothing.
    QTest::keyClicks(w.Text1[0], "x");
    // Neither the key nor the click may act now: a search started here would change the results
    // that the run works through.
    QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(w.Text1[0]->toPlainText(), "needle");
    EXPECT_FALSE(w.SearchRunning());
  }
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.ReplaceRunning(); }, 20000));
  EXPECT_EQ(tree.Read("C/Many/f19.txt"), "a pin\r\n");
  // Input reaches the window again: typing replaces the search text, which the search selected.
  QTest::keyClicks(w.Text1[0], "x");
  // Exactly one "x": had the key typed during the run been kept for later, there would be two.
  EXPECT_EQ(w.Text1[0]->toPlainText(), "x");
}

TEST_F(MainWindow, SecondNameOfARewrittenFileIsNotNamedAsLeftAlone) {
  tree.Write("C/Links/a.txt", "a needle\r\n");
  // Both names lead to one file. Once a.txt is rewritten, b.txt shows the new text and holds
  // nothing more to replace; that must not count as a file left alone, so the report is the bare
  // "Fertig!".
  std::filesystem::create_hard_link(tree.Path("C/Links/a.txt"), tree.Path("C/Links/b.txt"));
  Dateifrm& w = Open("C:\\Links");
  Search("needle");
  ASSERT_EQ(Results(), (std::vector<std::string>{"a.txt", "b.txt"}));
  w.Text1[1]->setPlainText("pin");
  ::testing::internal::CaptureStdout();
  ReplaceInAll();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Fertig!\n");
  EXPECT_EQ(tree.Read("C/Links/b.txt"), "a pin\r\n");
}

TEST_F(MainWindow, ClosingDuringReplaceInAllSaysWhatWasDone) {
  // Puts the log into the drive tree, so that it starts out empty and its lines can be counted.
  const workbench::testing::ScopedEnv data("XDG_DATA_HOME", tree.Path("data"));
  for (int i = 0; i < 200; ++i) tree.Write(ManyFile(i), "a needle\r\n");
  Dateifrm& w = Open("C:\\Many");
  Search("needle");
  w.Text1[1]->setPlainText("pin");
  QTest::mouseClick(w.cmdAll, Qt::LeftButton);
  ::testing::internal::CaptureStdout();
  // The capture begins after the click, so what is shown comes from the closing. close() ends the
  // run and reports it before it returns; the pass of events after it must not bring a second
  // report.
  w.close();
  QCoreApplication::processEvents();  // the run's own end, had it been told
  const std::string shown = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(w.ReplaceRunning());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // How far the run got depends on the machine, so the number is counted on the disk and the
  // expected text is built from it. Any file must hold the old or the new text in full.
  int rewritten = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string text = tree.Read(ManyFile(i));
    EXPECT_TRUE(text == "a needle\r\n" || text == "a pin\r\n") << i << ": " << text;
    if (text == "a pin\r\n") ++rewritten;
  }
  std::string expected = "Abgebrochen!";
  auto group = [&expected](const char* heading, int count) {
    // A group without files has no heading, so a close before the first rewrite goes straight on
    // to the files left alone.
    if (count == 0) return;
    expected += "\r\n\r\n";
    expected += heading;
    expected += " in " + std::to_string(count) + (count == 1 ? " Datei:" : " Dateien:");
  };
  group("Ersetzt", rewritten);
  EXPECT_TRUE(shown.starts_with(expected)) << shown;
  // Ends at "Datei" without a colon, so that it fits both the singular and the plural.
  EXPECT_NE(shown.find("Nicht ersetzt in " + std::to_string(200 - rewritten) + " Datei"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Protokoll: " + platform::LogPath(kLogName)), std::string::npos) << shown;
  // The log names every file, each with what became of it.
  const std::vector<std::string> log = OutputLines(tree.Read("data/workbench/log/trovex.log"));
  // One heading and a line for each of the 200 files make 201.
  ASSERT_EQ(log.size(), 201u);
  EXPECT_TRUE(log[0].ends_with(" Alles Ersetzen in C:\\Many\\ abgebrochen")) << log[0];
  for (int i = 0; i < 200; ++i) {
    // The log names a file relative to the search folder, so "C/Many/f7.txt" is looked up as
    // "f7.txt".
    const std::string name = ManyFile(i).substr(std::string_view("C/Many/").size());
    const bool done = tree.Read(ManyFile(i)) == "a pin\r\n";
    EXPECT_NE(std::find(log.begin(), log.end(), (done ? "Ersetzt: " : "Nicht ersetzt: ") + name),
              log.end())
        << name;
  }
  EXPECT_EQ(platform::TakeNote(kStoppedRunNote), "") << "said before the end: not again";
  // Input reaches the windows again.
  QTest::keyClicks(w.Text1[0], "x");
  EXPECT_EQ(w.Text1[0]->toPlainText(), "x");
}

TEST_F(MainWindow, ClosingDuringReplaceInAllLeavesEveryFileWhole) {
  for (int i = 0; i < 200; ++i) tree.Write(ManyFile(i), "a needle\r\n");
  Dateifrm& w = Open("C:\\Many");
  Search("needle");
  w.Text1[1]->setPlainText("pin");
  QTest::mouseClick(w.cmdAll, Qt::LeftButton);
  // Destroys the window without closing it first, so the destructor itself has to end the run.
  window.reset();
  // An override cursor holds for the whole application, so one left set would outlive this window.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  for (int i = 0; i < 200; ++i) {
    const std::string text = tree.Read(ManyFile(i));
    // The run may end between two files but not inside one: each is wholly old or wholly new, and
    // how many are new is left open.
    EXPECT_TRUE(text == "a needle\r\n" || text == "a pin\r\n") << i << ": " << text;
  }
}

}  // namespace
}  // namespace trovex::app
