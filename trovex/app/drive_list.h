// DriveList: the drive list Drive1, the mapped drive letters ("c:", "z:").
#pragma once

#include <QComboBox>
#include <functional>

namespace trovex::app {

class DriveList : public QComboBox {
 public:
  explicit DriveList(QWidget* parent = nullptr);

  // Reads the drive map again and lists its letters.
  void Refresh();
  // The drive shown, "c:"; empty when none is.
  std::string Drive() const;
  // Shows the drive of path ("C:\x" shows "c:") without raising the change.
  void ShowDriveOf(std::string_view path);

  // The user chose a drive.
  std::function<void()> onChange;
};

}  // namespace trovex::app
