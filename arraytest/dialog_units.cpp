// DialogUnitsToPixels, with the average character width taken over the Latin letters.
#include "dialog_units.h"

#include <QFontMetrics>

namespace arraytest {

QRect DialogUnitsToPixels(const QFont& font, int x, int y, int width, int height) {
  const QFontMetrics metrics(font);
  static const QString kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const int baseX = (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
  const int baseY = metrics.height();
  const auto scaleX = [baseX](int units) { return units * baseX / 4; };
  const auto scaleY = [baseY](int units) { return units * baseY / 8; };
  return QRect(scaleX(x), scaleY(y), scaleX(width), scaleY(height));
}

}  // namespace arraytest
