// The start-up as the program runs it: the clipboard, the command line, the settings step, a
// service that cannot be created, and closing either window.
#include "program.h"

#include <platform/program_log.h>
#include <platform/settings.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "anzeige.h"
#include "dateifrm.h"
#include "folder_list.h"
#include "replace_report.h"
#include "text_box.h"
#include "trovex/windows_common/services/outside_service.h"
#include "workbench_testing/test_tree.h"

namespace trovex::app {
namespace {

// Each test gets its own drive tree and freshly registered services. The tree's "C/Proj/a.txt" is
// what the program sees as C:\Proj\a.txt, so tests can start it on "C:\\Proj".
class StartUpRun : public platform::testing::DriveTreeTest {
 protected:
  StartUpRun() {
    RegisterBuiltInServices();
    tree.Write("C/Proj/a.txt", "x\r\n");
  }
  // One test replaces a service factory with null. Registering again here keeps that from reaching
  // later tests in the same process.
  ~StartUpRun() override { RegisterBuiltInServices(); }
};

TEST_F(StartUpRun, ClipboardTextGoesSelectedIntoTheSearchBox) {
  QGuiApplication::clipboard()->setText("Kundenliste");
  Program program;
  std::string error;
  ASSERT_TRUE(program.Start("C:\\Proj", error)) << error;
  TextBox* box = program.MainWindow()->Text1[0];
  EXPECT_EQ(box->toPlainText(), "Kundenliste");
  EXPECT_EQ(box->textCursor().selectedText(), "Kundenliste");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
  EXPECT_TRUE(program.MainWindow()->isVisible());
  EXPECT_TRUE(program.Viewer()->isVisible());
  EXPECT_EQ(program.MainWindow()->Dir1->Path(), "C:\\Proj");
}

TEST_F(StartUpRun, ClipboardWithoutTextIsEmptiedToo) {
  auto* picture = new QMimeData;
  picture->setData("image/png", QByteArray("\x89PNG\r\n", 6));
  // The clipboard takes ownership of the picture, so the test does not delete it.
  QGuiApplication::clipboard()->setMimeData(picture);
  const QMimeData* held = QGuiApplication::clipboard()->mimeData();
  // Without this check, a clipboard that never took the picture would pass the emptiness test
  // below.
  ASSERT_TRUE(held && held->hasFormat("image/png"));
  Program program;
  std::string error;
  ASSERT_TRUE(program.Start("", error)) << error;
  EXPECT_EQ(program.MainWindow()->Text1[0]->toPlainText(), "");
  // Fetched again because the start may have replaced the data behind the earlier pointer. No data
  // and data without formats both count as empty.
  held = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(!held || held->formats().isEmpty());
}

TEST_F(StartUpRun, Vb4AndTheSettingsStep) {
  tree.Write("config/registry.reg",
             "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
             "App Paths\\vb32.exe]\n\"path\"=\"C:\\\\VB4\"\n");
  platform::SaveSetting("Seekwell", "startup", "left", "over");
  Program program;
  std::string error;
  // Blanks and case around the word do not matter: " Vb4 " selects the IDE instead of naming a
  // folder, so StartFolder stays empty. IdePath joins the registered "C:\\VB4" with vb32.exe.
  ASSERT_TRUE(program.Start(" Vb4 ", error)) << error;
  EXPECT_EQ(program.State().IdePath, "C:\\VB4\\vb32.exe");
  EXPECT_EQ(program.State().StartFolder, "");
  EXPECT_EQ(platform::GetSetting("Seekwell", "StartUp", "switched"), "1");
  EXPECT_EQ(platform::GetSetting("Seekwell", "StartUp", "left"), "");
  EXPECT_EQ(program.State().CompareMode, CaseMode::IgnoreCase);
}

TEST_F(StartUpRun, ServiceThatCannotBeCreatedEndsTheStart) {
  // A null factory makes creation fail, which RunProgram turns into a message on stdout and status
  // 1.
  RegisterServiceFactory("Hovertip.Entry", nullptr);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunProgram("C:\\Proj"), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Das Objekt \"Hovertip.Entry\" kann nicht erstellt werden.\n");
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
              !QApplication::topLevelWidgets().front()->isVisible());
}

TEST_F(StartUpRun, ClosingTheViewerEndsTheProgram) {
  Program program;
  std::string error;
  ASSERT_TRUE(program.Start("C:\\Proj", error)) << error;
  program.Viewer()->close();
  EXPECT_TRUE(program.State().Exiting);
  EXPECT_FALSE(program.MainWindow()->isVisible());
  EXPECT_FALSE(program.Viewer()->isVisible());
}

TEST_F(StartUpRun, ClosingTheViewerDuringReplaceInAllEndsTheRunBeforeItAsks) {
  // The run must still be going when the viewer closes, or there would be nothing to report as
  // "Abgebrochen!"; hence the many files.
  for (int i = 0; i < 200; ++i) {
    std::string path = "C/Many/f";
    path += std::to_string(i);
    path += ".txt";
    tree.Write(path, "a needle\r\n");
  }
  Program program;
  std::string error;
  ASSERT_TRUE(program.Start("C:\\Many", error)) << error;
  Dateifrm& w = *program.MainWindow();
  w.Text1[0]->setPlainText("needle");
  w.cmdSearch_Click();
  // The replace needs the finished hit list. qWaitFor keeps handling events meanwhile, for at most
  // 20 s.
  ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.SearchRunning(); }, 20000));
  program.Viewer()->LoadFile("C:\\Many\\f0.txt", "L");
  // Marks the loaded text as changed, so that closing the viewer has a question to ask.
  program.State().Modified = true;
  w.Text1[1]->setPlainText("pin");
  QTest::mouseClick(w.cmdAll, Qt::LeftButton);
  ::testing::internal::CaptureStdout();
  program.Viewer()->close();
  const std::string shown = ::testing::internal::GetCapturedStdout();
  EXPECT_FALSE(w.ReplaceRunning());
  const std::size_t report = shown.find("Abgebrochen!");
  const std::size_t question = shown.find("Die Datei wurde ge");
  EXPECT_NE(report, std::string::npos) << shown;
  // Both texts must be found before their order means anything: a missing question gives npos, the
  // largest size_t, and the comparison below would pass.
  EXPECT_NE(question, std::string::npos) << shown;
  EXPECT_LT(report, question) << "the run ends before the viewer asks";
}

TEST_F(StartUpRun, ARunCutShortUnsaidIsToldOnceAtTheNextStart) {
  // What a session that ended while the box of a stopped run was shown leaves behind.
  const platform::testing::ScopedEnv data("XDG_DATA_HOME", tree.Path("data"));
  const std::string said = "Abgebrochen!\r\n\r\nErsetzt in 1 Datei:\r\nf0.txt";
  ASSERT_FALSE(platform::LeaveNote(kStoppedRunNote, said));
  // The first start prints the note and uses it up; the second, with a new Program, must print
  // nothing.
  for (const std::string& expected : {said + "\n", std::string()}) {
    ::testing::internal::CaptureStdout();
    Program program;
    std::string error;
    ASSERT_TRUE(program.Start("C:\\Proj", error)) << error;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
  }
}

TEST_F(StartUpRun, ClosingTheMainWindowEndsTheEventLoopWithStatusZero) {
  // RunProgram blocks in its event loop, so the closing is queued beforehand and fires once events
  // are handled.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      // RunProgram does not hand out its windows, so the main one is found by object name.
      if (window->objectName() == "Dateifrm" && window->isVisible()) window->close();
    }
  });
  EXPECT_EQ(RunProgram("C:\\Proj"), 0);
}

}  // namespace
}  // namespace trovex::app
