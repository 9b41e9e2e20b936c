// SplitterBar: the bar Picture1 between the folder lists and the file lists; it reports the mouse
// to whoever moves it.
#pragma once

#include <QWidget>
#include <functional>

namespace trovex::app {

class SplitterBar : public QWidget {
 public:
  explicit SplitterBar(QWidget* parent = nullptr);

  // phase "v" (pressed), "m" (moved), "u" (released); x in the bar's pixels.
  std::function<void(Qt::MouseButtons buttons, const char* phase, int x)> onMouse;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace trovex::app
