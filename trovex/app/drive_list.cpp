// DriveList over the platform's drive map.
#include "drive_list.h"

#include <platform/codepage.h>
#include <platform/drives.h>

#include <QSignalBlocker>

namespace trovex::app {

// Lists the mapped drives in lower case and reports a choice through onChange. It listens to
// activated, which Qt emits for the user's choice and not for setCurrentIndex.
DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  Refresh();
  connect(this, &QComboBox::activated, this, [this] {
    if (onChange) onChange();
  });
}

void DriveList::Refresh() {
  // The first letter added to the emptied box becomes current, so an earlier choice is lost unless
  // ShowDriveOf is called afterwards.
  const QSignalBlocker quiet(this);
  clear();
  for (const char letter : platform::MappedDriveLetters()) {
    addItem(
        QString(QChar(static_cast<char>(platform::LowerAnsi(static_cast<unsigned char>(letter))))) +
        ":");
  }
}

std::string DriveList::Drive() const {
  return currentText().toStdString();
}

void DriveList::ShowDriveOf(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return;
  const QString drive =
      QString(QChar(static_cast<char>(platform::LowerAnsi(static_cast<unsigned char>(path[0]))))) +
      ":";
  const int index = findText(drive);
  // A drive that is not mapped leaves the shown one as it is.
  if (index >= 0) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
  }
}

}  // namespace trovex::app
