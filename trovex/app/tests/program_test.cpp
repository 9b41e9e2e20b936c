// The start-up as the program runs it: the clipboard, the command line, the settings step, a
// service that cannot be created, and closing either window.
#include "program.h"

#include <platform/settings.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include "anzeige.h"
#include "dateifrm.h"
#include "folder_list.h"
#include "services/outside_service.h"
#include "test_tree.h"
#include "text_box.h"

namespace trovex::app {
namespace {

class StartUpRun : public platform::testing::DriveTreeTest {
 protected:
  StartUpRun() {
    RegisterBuiltInServices();
    tree.Write("C/Proj/a.txt", "x\r\n");
  }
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
  QGuiApplication::clipboard()->clear();
  Program program;
  std::string error;
  ASSERT_TRUE(program.Start("", error)) << error;
  EXPECT_EQ(program.MainWindow()->Text1[0]->toPlainText(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

TEST_F(StartUpRun, Vb4AndTheSettingsStep) {
  tree.Write("config/registry.reg",
             "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\"
             "App Paths\\vb32.exe]\n\"path\"=\"C:\\\\VB4\"\n");
  platform::SaveSetting("Seekwell", "startup", "left", "over");
  Program program;
  std::string error;
  ASSERT_TRUE(program.Start(" Vb4 ", error)) << error;
  EXPECT_EQ(program.State().IdePath, "C:\\VB4\\vb32.exe");
  EXPECT_EQ(program.State().StartFolder, "");
  EXPECT_EQ(platform::GetSetting("Seekwell", "StartUp", "switched"), "1");
  EXPECT_EQ(platform::GetSetting("Seekwell", "StartUp", "left"), "");
  EXPECT_EQ(program.State().CompareMode, kCompareIgnoreCase);
}

TEST_F(StartUpRun, ServiceThatCannotBeCreatedEndsTheStart) {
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

TEST_F(StartUpRun, ClosingTheMainWindowEndsTheEventLoopWithStatusZero) {
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == "Dateifrm" && window->isVisible()) window->close();
    }
  });
  EXPECT_EQ(RunProgram("C:\\Proj"), 0);
}

}  // namespace
}  // namespace trovex::app
