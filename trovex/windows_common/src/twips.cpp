// TwipsToPixels and ScreenDpi.
#include "trovex/windows_common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace trovex::app {

// Converts twips, 1440 to the inch, to pixels, rounding halves away from zero: 330 twips at 120
// dpi are 27.5, so 28.
int TwipsToPixels(int twips, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / 1440.0));
}

int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 0;
  return dpi > 0 ? dpi : 96;
}

}  // namespace trovex::app
