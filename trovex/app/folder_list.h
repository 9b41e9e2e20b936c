// FolderList: the folder list Dir1, the current folder's ancestors above its subfolders.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <string_view>

namespace trovex::app {

class FolderList : public QListWidget {
 public:
  explicit FolderList(QWidget* parent = nullptr);

  // Makes folder (Windows form) the current one; raises the change when it differs from the
  // shown one. false, and nothing changes, when the folder cannot be listed.
  bool SetPath(std::string_view folder);
  // The current folder in Windows form: "C:\a\b", a drive's root "C:\".
  const std::string& Path() const { return path_; }
  // Lists the current folder again (its subfolders may have changed).
  void Refresh();

  std::function<void()> onChange;
  std::function<void(int x, int y)> onMouseMove;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void OpenRow(QListWidgetItem* item);
  bool Fill(std::string_view folder);

  std::string path_;
};

}  // namespace trovex::app
