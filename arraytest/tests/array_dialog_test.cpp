// The dialog, shown offscreen: its layout in dialog units and a click of "Test".
#include "array_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>

#include "dialog_units.h"
#include "expected_list.h"
#include "quill/errlog_folder.h"
#include "workbench_testing/temp_tree.h"

namespace arraytest {
namespace {

namespace fs = std::filesystem;

// Checks the dialog's layout, its button and the unit conversion, reading the controls back from
// real ArrayDialog objects. The fixture moves each test into a temporary folder and points the
// library's log there, because a click runs the full sequence, which writes test.data to the
// current folder. The destructor undoes both settings. Dialogs are built with n = 4 to match the
// expected list.
class ArrayTestDialog : public ::testing::Test {
 protected:
  ArrayTestDialog() {
    previous_ = fs::current_path();
    fs::current_path(folder_);
    quill::fault::SetErrLogFolder(folder_.string() + "/");
  }
  ~ArrayTestDialog() override {
    quill::fault::SetErrLogFolder({});
    fs::current_path(previous_);
  }

  static std::vector<std::string> Lines(const QListWidget& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.count(); ++i) lines.push_back(list.item(i)->text().toStdString());
    return lines;
  }

  // Must stay declared before folder_, whose initializer reads its root.
  workbench::testing::TempTree tree_{"arraytest-test"};
  fs::path folder_ = tree_.Root();
  fs::path previous_;
};

TEST_F(ArrayTestDialog, LaysOutItsControlsInDialogUnits) {
  ArrayDialog dialog(4);
  EXPECT_EQ(dialog.windowTitle(), "StringArray");
  const QFont font = dialog.font();
  EXPECT_EQ(dialog.size(), DialogUnitsToPixels(font, 67, 61, 341, 241).size());
  EXPECT_EQ(dialog.List()->geometry(), DialogUnitsToPixels(font, 5, 5, 330, 210));
  EXPECT_EQ(dialog.TestButton()->geometry(), DialogUnitsToPixels(font, 275, 220, 60, 15));
  EXPECT_EQ(dialog.TestButton()->text(), "Test");
}

TEST_F(ArrayTestDialog, EveryClickOfTestRunsTheWholeSequenceAfresh) {
  ArrayDialog dialog(4);
  dialog.show();
  dialog.TestButton()->click();
  EXPECT_EQ(WithoutTimings(Lines(*dialog.List())), kFourValueList);
  dialog.TestButton()->click();
  // A list that was not cleared first would hold both runs here.
  EXPECT_EQ(WithoutTimings(Lines(*dialog.List())), kFourValueList);
}

TEST_F(ArrayTestDialog, DialogUnitsScaleWithTheFont) {
  QFont font("MS Sans Serif", 8);
  // Four horizontal units make one average character width, 4 * baseX / 4 = baseX, and eight
  // vertical units one font height.
  const QRect unit = DialogUnitsToPixels(font, 4, 8, 4, 8);
  EXPECT_GT(unit.width(), 0);
  EXPECT_EQ(unit.x(), unit.width());
  EXPECT_EQ(unit.height(), QFontMetrics(font).height());
  // 400 * baseX / 4 is exactly 100 * baseX, so no rounding disturbs the comparison.
  EXPECT_EQ(DialogUnitsToPixels(font, 0, 0, 400, 80).width(), 100 * unit.width());
}

}  // namespace
}  // namespace arraytest
