// The viewer beside the real main window, both shown offscreen over a drive C: of real files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <memory>
#include <string>

#include "anzeige.h"
#include "dateifrm.h"
#include "file_list_box.h"
#include "folder_list.h"
#include "program.h"
#include "trovex/windows_common/services/outside_service.h"
#include "viewer_edit.h"
#include "workbench_testing/test_tree.h"

namespace trovex::viewer {
namespace {

// Starts the whole program over C:\Proj and checks that a command in one window shows in the
// other. Both windows work on the one state behind program_.State(): marks, current file, Modified
// and Exiting. A test writes its files first and then calls Start, since the program opens on that
// folder. The program is closed in the destructor's body, while the base class's drive tree still
// exists.
class BothWindowsTest : public platform::testing::DriveTreeTest {
 protected:
  // Runs once before the first test of the suite, so each program started here finds the services
  // registered.
  static void SetUpTestSuite() { app::RegisterBuiltInServices(); }

  void Start() {
    std::string error;
    ASSERT_TRUE(program_.Start("C:\\Proj", error)) << error;
  }
  ~BothWindowsTest() override { program_.CloseProgram(); }

  app::Program program_;
};

TEST_F(BothWindowsTest, MovesThroughTheMarksOfAResult) {
  // CR LF counts as two characters, so the hits start at 0, 6, 11 and 16: the second follows 5
  // characters and a blank, the third starts the third line, the fourth follows "Foo", the byte E4
  // and a blank.
  tree.Write("C/Proj/four.txt", "foo\r\n foo\r\nFoo\xE4 foo end");
  Start();
  AppState& state = program_.State();
  state.SearchText = "foo";
  state.SearchLength = 3;
  state.SearchFolder = "C:\\Proj\\";
  app::Dateifrm& main = *program_.MainWindow();
  Anzeige& viewer = *program_.Viewer();
  // As a click in the result list does it.
  state.CurrentMark = 0;
  main.Anzeigen("C:\\Proj\\four.txt", "L");
  state.Modified = false;
  // MarkUpper is the highest index, so four marks give 3.
  ASSERT_EQ(state.MarkUpper, 3);
  EXPECT_TRUE(viewer.Command1(2)->isEnabled());
  EXPECT_TRUE(main.cmdNext->isEnabled());
  EXPECT_EQ(viewer.RichTextBox1()->CaretChar(), 3u);  // the first mark is selected

  // ">>" through the viewer's button moves the selection in the viewer.
  const std::size_t marks[] = {6, 11, 16};
  for (const std::size_t mark : marks) {
    viewer.Command1_Click(2);
    EXPECT_EQ(viewer.RichTextBox1()->CaretChar(), mark + 3);
  }
  EXPECT_TRUE(main.cmdPrev->isEnabled());
  // The last mark is current now; one more press has nowhere to go and must leave ">>" disabled.
  viewer.Command1_Click(2);
  EXPECT_FALSE(main.cmdNext->isEnabled());
}

TEST_F(BothWindowsTest, OpenMakesTheMainWindowFollowTheFile) {
  tree.Write("C/Proj/Other/Listed.TXT", "in the pattern");
  tree.Write("C/Proj/Other/notes.xyz", "outside the pattern");
  Start();
  app::Dateifrm& main = *program_.MainWindow();
  Anzeige& viewer = *program_.Viewer();
  struct Case {
    const char* file;
    std::string selected;
  };
  // The main window must change to the folder for both files, but only a file that its pattern
  // lists can be selected there.
  for (const Case& c : {Case{"Listed.TXT", "Listed.TXT"}, Case{"notes.xyz", ""}}) {
    SCOPED_TRACE(c.file);
    // Takes the place of the file dialog, which would wait for a user.
    viewer.SetOpenFileChooser(
        [&](const OpenFileRequest&) { return std::string("C:\\Proj\\Other\\") + c.file; });
    viewer.Command1_Click(0);
    EXPECT_EQ(program_.State().CurrentFile, std::string("C:\\Proj\\Other\\") + c.file);
    EXPECT_TRUE(viewer.HasText());
    EXPECT_EQ(main.Dir1->Path(), "C:\\Proj\\Other");
    EXPECT_EQ(main.File1->SelectedName(), c.selected);
    EXPECT_FALSE(program_.State().Modified);
    // While this flag is set, clicks in the file list do nothing, so it must be down again.
    EXPECT_FALSE(program_.State().FollowingFile);
  }
}

TEST_F(BothWindowsTest, ClosingTheViewerEndsTheProgram) {
  tree.Write("C/Proj/a.txt", "text");
  Start();
  program_.MainWindow()->Anzeigen("C:\\Proj\\a.txt", "F");
  program_.State().Modified = false;
  program_.Viewer()->close();
  EXPECT_TRUE(program_.State().Exiting);
  EXPECT_FALSE(program_.MainWindow()->isVisible());
  EXPECT_EQ(tree.Read("C/Proj/a.txt"), "text");
}

}  // namespace
}  // namespace trovex::viewer
