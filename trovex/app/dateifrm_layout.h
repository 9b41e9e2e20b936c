// The main window's layout in twips, its scaling to pixels and the font that fits its captions.
#pragma once

#include <QFont>
#include <QRect>
#include <string_view>

class QComboBox;
class QWidget;

namespace trovex::app {

struct TwipRect {
  int left, top, width, height;
};

inline constexpr int kDateifrmWidth = 5295;  // client area, twips
inline constexpr int kDateifrmHeight = 7530;
inline constexpr int kDateifrmLeft = 11040;
inline constexpr int kDateifrmTop = 4275;

// The place of a control by its name ("Drive1", "Label1(0)", ...); a zero rectangle for a name
// the layout does not hold.
TwipRect DateifrmPlace(std::string_view control);

QRect PlaceInPixels(const TwipRect& place, int dpi);

// The window's bold sans font: "MS Sans Serif" where it exists, else the nearest sans, at
// 8.25 points or the largest size below it at which every caption of window fits its control.
QFont FittingWindowFont(const QWidget& window);

// font, or the largest size below it at which the combo box's text fits its edit field.
QFont FittingComboFont(const QComboBox& combo, QFont font);

}  // namespace trovex::app
