// TextBox: the search and replacement boxes Text1(0) and Text1(1), several lines with a vertical
// scroll bar; Enter runs the search instead of breaking the line.
#pragma once

#include <QPlainTextEdit>
#include <functional>

namespace trovex::app {

class TextBox : public QPlainTextEdit {
 public:
  explicit TextBox(QWidget* parent = nullptr);

  // Selects the whole text and scrolls to its first line; an empty box is left alone.
  void SelectAllText();

  // The text as typed: its line breaks as CR LF, a no-break space as one.
  QString TypedText() const;

  std::function<void()> onEnter;
  std::function<void()> onFocusIn;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace trovex::app
