// DateifrmPlace, the twip scaling and FittingWindowFont.
#include "dateifrm_layout.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <array>
#include <utility>

#include "trovex/windows_common/twips.h"

namespace trovex::app {
namespace {

// Keeps the main window's control positions in twips, scales them to pixels and picks font sizes
// by measuring text. DateifrmPlace finds a rectangle by control name and PlaceInPixels converts it
// for one dpi. Both font functions step down by quarter points until the text fits and give up
// near 6 points, so the result may still be too wide. FittingWindowFont measures against the
// controls' current sizes and captions, so these must be set before it is called.
constexpr std::array<std::pair<std::string_view, TwipRect>, 23> kPlaces{{
    {"Drive1", {45, 90, 2310, 315}},       {"Dir1", {45, 525, 2310, 3915}},
    {"Picture1", {2355, 90, 30, 4320}},    {"File1", {2385, 70, 2895, 2040}},
    {"List1", {2400, 2235, 2850, 2205}},   {"Label1(0)", {90, 4725, 1230, 195}},
    {"Text1(0)", {1485, 4545, 3750, 510}}, {"Label1(1)", {90, 5310, 1365, 195}},
    {"Text1(1)", {1485, 5130, 3750, 510}}, {"Check2", {90, 5625, 3795, 285}},
    {"Check3", {90, 5850, 3795, 285}},     {"Check4", {90, 6075, 3795, 285}},
    {"cmdAll", {90, 6375, 5115, 375}},     {"cmdSearch", {90, 6795, 1140, 330}},
    {"cmdPrev", {1260, 6795, 420, 330}},   {"cmdNext", {1710, 6795, 420, 330}},
    {"Combo1", {2160, 6810, 690, 315}},    {"cmdPrint", {2880, 6795, 465, 330}},
    {"cmdStop", {3375, 6795, 780, 330}},   {"cmdEnd", {4200, 6795, 1005, 330}},
    {"Label3", {75, 7200, 5145, 300}},     {"Check1", {2355, 8325, 150, 240}},
    {"Label2", {2340, 8145, 195, 195}},
}};

// The first installed family wins; the system's general font ends the search, so a missing family
// never leaves the name open.
QString SansFamily() {
  for (const char* family : {"MS Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"}) {
    if (QFontDatabase::hasFamily(family)) return family;
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Whether every caption of window fits its control in font.
bool CaptionsFit(const QWidget& window, const QFont& font) {
  // Measures with the candidate font rather than each child's own, so sizes can be tried without
  // changing the window.
  const QFontMetrics metrics(font);
  const QStyle* style = window.style();
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    int needed = 0;
    // QCheckBox derives from QAbstractButton, so it has to be tested first; otherwise the
    // indicator and its spacing would not be counted.
    if (const auto* check = qobject_cast<const QCheckBox*>(child)) {
      if (check->text().isEmpty()) continue;
      needed = style->pixelMetric(QStyle::PM_IndicatorWidth) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
               metrics.horizontalAdvance(check->text()) + 2;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
      if (button->text().isEmpty()) continue;
      needed = metrics.horizontalAdvance(button->text()) + 8;
    } else if (const auto* label = qobject_cast<const QLabel*>(child)) {
      if (label->text().isEmpty()) continue;
      needed = metrics.horizontalAdvance(label->text()) + 2 * label->margin() + 2;
      // Labels are the one kind checked for height too; a text line may be up to 2 pixels taller
      // than its label.
      if (metrics.height() > child->height() + 2) return false;
    } else {
      continue;
    }
    if (needed > child->width()) return false;
  }
  return true;
}

}  // namespace

TwipRect DateifrmPlace(std::string_view control) {
  for (const auto& [name, place] : kPlaces) {
    if (name == control) return place;
  }
  return {0, 0, 0, 0};
}

// With 1440 twips to the inch, 96 dpi gives 15 twips per pixel, so Drive1's {45, 90, 2310, 315}
// becomes 3, 6, 154, 21.
QRect PlaceInPixels(const TwipRect& place, int dpi) {
  return QRect(TwipsToPixels(place.left, dpi), TwipsToPixels(place.top, dpi),
               TwipsToPixels(place.width, dpi), TwipsToPixels(place.height, dpi));
}

QFont FittingComboFont(const QComboBox& combo, QFont font) {
  // The style has to be applied before the edit field is measured, or the width could belong to
  // another look.
  const_cast<QComboBox&>(combo).ensurePolished();
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  const int field =
      combo.style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
          .width();
  // A font sized in pixels reports -1 here, so the loop is skipped and the font comes back
  // unchanged, as does one already below 6 points.
  for (double size = font.pointSizeF(); size >= 6.0; size -= 0.25) {
    font.setPointSizeF(size);
    if (QFontMetrics(font).horizontalAdvance(combo.currentText()) + 5 <= field) break;
  }
  return font;
}

QFont FittingWindowFont(const QWidget& window) {
  QFont font(SansFamily());
  font.setBold(true);
  // Tries ten sizes, 8.25, 8.0 and so on to 6.0; quarters are exact in binary, so 6.0 itself is
  // reached.
  for (double size = 8.25; size >= 6.0; size -= 0.25) {
    font.setPointSizeF(size);
    if (CaptionsFit(window, font)) break;
  }
  return font;
}

}  // namespace trovex::app
