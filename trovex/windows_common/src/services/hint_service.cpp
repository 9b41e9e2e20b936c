// HovertipEntry: the full text of a cut-off list entry as a tool tip.
#include "trovex/windows_common/services/hint_service.h"

#include <QAbstractItemView>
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
    // What the entry needs, indentation, icon and margins included, as its delegate measures it.
    const int textRight = cell.left() + list->sizeHintForIndex(index).width();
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
