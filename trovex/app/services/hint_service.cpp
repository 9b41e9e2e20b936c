// HovertipEntry: the full text of a cut-off list entry as a tool tip.
#include "services/hint_service.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QToolTip>

namespace trovex::app {
namespace {

class HovertipEntry final : public HintService {
 public:
  void Anzeige(QAbstractItemView* list, int x, int y, int /*flags*/) override {
    if (!list) return;
    const QPoint at(x, y);
    const QModelIndex index = list->indexAt(at);
    if (!index.isValid()) {
      QToolTip::hideText();
      return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect cell = list->visualRect(index);
    // The text starts after the icon, if there is one, and a small margin.
    const int iconWidth =
        index.data(Qt::DecorationRole).isNull() ? 0 : list->iconSize().width() + 4;
    const int textRight =
        cell.left() + iconWidth + 6 + QFontMetrics(list->font()).horizontalAdvance(text);
    if (textRight <= list->viewport()->width()) {
      QToolTip::hideText();
      return;
    }
    QToolTip::showText(list->viewport()->mapToGlobal(at), text, list->viewport(), cell);
  }
};

}  // namespace

std::unique_ptr<OutsideService> CreateHovertipEntry() {
  return std::make_unique<HovertipEntry>();
}

}  // namespace trovex::app
