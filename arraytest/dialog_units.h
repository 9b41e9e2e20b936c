// Dialog units: positions and sizes measured in the dialog font, as dialog templates give them.
#pragma once

#include <QFont>
#include <QRect>

namespace arraytest {

// A rectangle given in dialog units, in pixels for font: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height.
QRect DialogUnitsToPixels(const QFont& font, int x, int y, int width, int height);

}  // namespace arraytest
