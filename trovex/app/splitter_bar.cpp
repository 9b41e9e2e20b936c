// SplitterBar: a borderless bar with the splitting pointer.
#include "splitter_bar.h"

#include <QMouseEvent>

namespace trovex::app {

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SplitHCursor);
  // Moves are reported with no button held too, so the receiver must check buttons.
  setMouseTracking(true);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (onMouse) onMouse(event->buttons(), "v", 0);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (onMouse) onMouse(event->buttons(), "m", event->position().toPoint().x());
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  // buttons() no longer holds the button just released; x is a constant 0 here, as for the press.
  if (onMouse) onMouse(event->buttons(), "u", 0);
}

}  // namespace trovex::app
