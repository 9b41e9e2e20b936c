// FolderList: rows from FolderRows, indented, with open and closed folder icons.
#include "folder_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include "folder_rows.h"
#include "trovex/windows_common/qt_text.h"

namespace trovex::app {
namespace {

// Shows a folder's ancestors and subfolders as an indented list the user can walk through. Fill
// turns the rows of FolderRows into items that carry their path and level as data; the delegate
// reads the level to indent, and OpenRow reads the path to go there. Double click and Enter both
// lead through OpenRow to SetPath.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;
constexpr int kIndent = 8;  // pixels per level

// Indents each row by its level.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem indented(option);
    // Just the left edge moves: a row at level 2 starts 16 pixels further right and ends where it
    // did.
    indented.rect.setLeft(option.rect.left() + kIndent * index.data(kLevelRole).toInt());
    QStyledItemDelegate::paint(painter, indented, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += kIndent * index.data(kLevelRole).toInt();
    return size;
  }
};

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  // The view does not take ownership of a delegate, so the list is made its parent.
  setItemDelegate(new IndentDelegate(this));
  setUniformItemSizes(true);
  viewport()->setMouseTracking(true);
  connect(this, &QListWidget::itemDoubleClicked, this, &FolderList::OpenRow);
}

bool FolderList::Fill(std::string_view folder) {
  std::vector<FolderRow> rows;
  // The rows are read before clear(), so a failure leaves the old list and path_ standing.
  if (!FolderRows(folder, rows)) return false;
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QListWidgetItem* current = nullptr;
  std::string currentPath;
  for (const FolderRow& row : rows) {
    auto* item = new QListWidgetItem(row.open ? open : closed, ShownName(row.name), this);
    // Kept as raw bytes, so OpenRow gets back exactly the string that FolderRows made, without a
    // character conversion.
    item->setData(kPathRole, QByteArray::fromStdString(row.path));
    item->setData(kLevelRole, row.level);
    // Ancestors are open too; each overwrites the one before, so the last, the folder itself,
    // becomes current.
    if (row.open) {
      current = item;
      currentPath = row.path;
    }
  }
  if (current) setCurrentItem(current);
  path_ = currentPath;
  return true;
}

bool FolderList::SetPath(std::string_view folder) {
  const std::string previous = path_;
  if (!Fill(folder)) return false;
  // Compares the normalised paths, so "C:\a\" while "C:\a" is shown raises nothing.
  if (path_ != previous && onChange) onChange();
  return true;
}

void FolderList::Refresh() {
  // The argument is a view of path_ itself, so Fill must finish reading it before assigning path_.
  // No change is raised.
  Fill(path_);
}

void FolderList::OpenRow(QListWidgetItem* item) {
  if (!item) return;
  // Fill deletes the item in clear(), so the path is held in a local that outlives it.
  const QByteArray path = item->data(kPathRole).toByteArray();
  SetPath(std::string_view(path.constData(), static_cast<std::size_t>(path.size())));
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OpenRow(currentItem());
    return;
  }
  QListWidget::keyPressEvent(event);
}

void FolderList::mouseMoveEvent(QMouseEvent* event) {
  QListWidget::mouseMoveEvent(event);
  if (onMouseMove) onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

}  // namespace trovex::app
