// FileListBox over the engine's sorted file list.
#include "file_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "trovex/file_list.h"
#include "trovex/windows_common/qt_text.h"

namespace trovex::app {

// Shows one folder's files that match a pattern and keeps entries_ parallel to the rows, so a row
// number is also an index into entries_. SetPattern and SetPath store their value and go through
// Rebuild, which silences the list's signals meanwhile. User actions leave through the callbacks,
// while selecting from code raises none.
FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
  setUniformItemSizes(true);
  viewport()->setMouseTracking(true);
  connect(this, &QListWidget::itemClicked, this, [this] {
    if (onClick) onClick();
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] {
    if (onDoubleClick) onDoubleClick();
  });
}

void FileListBox::SetPattern(std::string_view pattern) {
  pattern_ = pattern;
  Rebuild();
}

bool FileListBox::SetPath(std::string_view folder) {
  path_ = folder;
  const bool listed = Rebuild();
  // Raised even when the folder could not be listed or is the same as before.
  if (onPathChange) onPathChange();
  return listed;
}

bool FileListBox::Rebuild() {
  const QSignalBlocker quiet(this);
  clear();
  entries_.clear();
  // Counted before the early return, so an index from the previous listing is recognised as stale
  // even when the new list is empty.
  ++listing_;
  if (path_.empty()) return false;
  const bool listed = ListPatternFiles(path_, FilePatterns(pattern_), entries_);
  QStringList names;
  names.reserve(static_cast<qsizetype>(entries_.size()));
  for (const std::string& name : entries_) names.push_back(ShownName(name));
  addItems(names);
  return listed;
}

std::string FileListBox::SelectedName() const {
  const int row = currentRow();
  // A row can be current without being selected, so both are checked.
  if (row < 0 || static_cast<std::size_t>(row) >= entries_.size() || !item(row)->isSelected()) {
    return {};
  }
  return entries_[static_cast<std::size_t>(row)];
}

void FileListBox::SelectEntry(int index) {
  const QSignalBlocker quiet(this);
  if (index < 0) {
    clearSelection();
    // clearSelection alone would leave a current row behind.
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(index);
}

void FileListBox::SelectName(std::string_view name) {
  const auto found = std::find(entries_.begin(), entries_.end(), name);
  SelectEntry(found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin()));
}

void FileListBox::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  // The base class moves the row first; a key that moves nothing, such as Up on the first row,
  // raises no click.
  QListWidget::keyPressEvent(event);
  // Moving the selection with the keys is a click, as in every list box.
  if (currentRow() != before && currentRow() >= 0 && onClick) onClick();
}

void FileListBox::mouseMoveEvent(QMouseEvent* event) {
  QListWidget::mouseMoveEvent(event);
  if (onMouseMove) onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

}  // namespace trovex::app
