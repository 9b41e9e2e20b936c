// ResultModel and ResultList.
#include "result_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "trovex/windows_common/qt_text.h"

namespace trovex::app {

// The list is flat: a valid parent is a row, and rows have no children.
int ResultModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  return ShownName(entries_[static_cast<std::size_t>(index.row())]);
}

void ResultModel::Append(std::vector<std::string>&& batch) {
  if (batch.empty()) return;
  const int first = rowCount();
  // Qt takes the last row inclusively: 2 entries added to 3 give rows 3 to 4. An empty batch would
  // put the last row before the first, hence the early return.
  beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
  if (entries_.empty()) {
    entries_ = std::move(batch);
  } else {
    entries_.insert(entries_.end(), std::make_move_iterator(batch.begin()),
                    std::make_move_iterator(batch.end()));
  }
  endInsertRows();
}

void ResultModel::Clear() {
  if (entries_.empty()) return;
  beginResetModel();
  entries_.clear();
  endResetModel();
}

ResultList::ResultList(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The mouse events of a scroll area arrive at its viewport, so tracking is set there; without it
  // moves would come only while a button is held.
  viewport()->setMouseTracking(true);
  connect(this, &QListView::clicked, this, [this] {
    if (onClick) onClick();
  });
}

std::string ResultList::SelectedEntry() const {
  const QModelIndex current = currentIndex();
  // The current row can be unselected, for instance after a Ctrl+click, so both are checked.
  if (!current.isValid() || !selectionModel()->isSelected(current)) return {};
  return model_.Entries()[static_cast<std::size_t>(current.row())];
}

void ResultList::keyPressEvent(QKeyEvent* event) {
  // Left and right move between the viewer's marks, even while "<<" and ">>" are disabled.
  if (event->key() == Qt::Key_Left) {
    if (onLeftKey) onLeftKey();
    return;
  }
  if (event->key() == Qt::Key_Right) {
    if (onRightKey) onRightKey();
    return;
  }
  const QModelIndex before = currentIndex();
  QListView::keyPressEvent(event);
  // The clicked signal comes from the mouse, so a key that moved to another row calls onClick
  // here; a key that left the row unchanged does not.
  if (currentIndex() != before && currentIndex().isValid() && onClick) onClick();
}

void ResultList::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  if (onMouseMove) onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

}  // namespace trovex::app
