// FileListBox: the file list File1, the current folder's files that match its pattern.
#pragma once

#include <QListWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trovex::app {

class FileListBox : public QListWidget {
 public:
  explicit FileListBox(QWidget* parent = nullptr);

  // ";"-separated patterns; the list is built again.
  void SetPattern(std::string_view pattern);
  const std::string& Pattern() const { return pattern_; }
  // Shows the files of folder (Windows form); the list is built again and the folder change is
  // raised. false when the folder cannot be listed (the list is then empty).
  bool SetPath(std::string_view folder);
  const std::string& Path() const { return path_; }

  // The names listed, in their order, as the host spells them.
  const std::vector<std::string>& Entries() const { return entries_; }
  // The selected name; empty when none is selected.
  std::string SelectedName() const;
  // Selects entry index (-1: none) without raising a click.
  void SelectEntry(int index);
  // Selects the entry of that name, or none when it is not listed, without raising a click.
  void SelectName(std::string_view name);
  // Changes each time the list is built again, so that an index into Entries() can be checked.
  std::uint64_t Listing() const { return listing_; }

  std::function<void()> onClick;
  std::function<void()> onDoubleClick;
  std::function<void()> onPathChange;
  std::function<void(int x, int y)> onMouseMove;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool Rebuild();

  std::string pattern_;
  std::string path_;
  std::vector<std::string> entries_;
  std::uint64_t listing_ = 0;
};

}  // namespace trovex::app
