// ArrayDialog: the "StringArray" dialog, a list box and a "Test" button that runs the sequence.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace arraytest {

class ArrayDialog : public QDialog {
 public:
  // bulkSize: the n of the sequence that "Test" runs.
  explicit ArrayDialog(int bulkSize, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QPushButton* TestButton() const { return testButton_; }

 private:
  void RunTestInList();

  int bulkSize_;
  QListWidget* list_;
  QPushButton* testButton_;
};

}  // namespace arraytest
