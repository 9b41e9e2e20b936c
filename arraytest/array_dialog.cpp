// ArrayDialog: layout in dialog units of its 8-point font, and the click of "Test".
#include "array_dialog.h"

#include <QListWidget>
#include <QPushButton>

#include "dialog_units.h"
#include "platform/codepage.h"
#include "run_test.h"

namespace arraytest {

ArrayDialog::ArrayDialog(int bulkSize, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      bulkSize_(bulkSize),
      list_(new QListWidget(this)),
      testButton_(new QPushButton("Test", this)) {
  QFont font("MS Sans Serif", 8);
  font.setWeight(QFont::Normal);
  setFont(font);
  setWindowTitle("StringArray");
  setModal(true);
  setGeometry(DialogUnitsToPixels(font, 67, 61, 341, 241));
  setFixedSize(size());

  list_->setObjectName("list");
  list_->setGeometry(DialogUnitsToPixels(font, 5, 5, 330, 210));
  list_->setFrameShadow(QFrame::Sunken);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setSortingEnabled(false);
  list_->setUniformItemSizes(true);

  testButton_->setObjectName("test");
  testButton_->setGeometry(DialogUnitsToPixels(font, 275, 220, 60, 15));
  testButton_->setAutoDefault(false);
  connect(testButton_, &QPushButton::clicked, this, &ArrayDialog::RunTestInList);
}

void ArrayDialog::RunTestInList() {
  list_->clear();
  // The run takes the dialog's thread until it ends, as one click of the button.
  RunTest(bulkSize_, [this](std::string_view line) {
    list_->addItem(QString::fromStdString(platform::AnsiToUtf8(line)));
  });
}

}  // namespace arraytest
