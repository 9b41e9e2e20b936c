// TextBox: Enter swallowed and handed on; focus reported.
#include "text_box.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace trovex::app {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
}

void TextBox::SelectAllText() {
  if (document()->isEmpty()) return;
  selectAll();
  verticalScrollBar()->setValue(0);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (onEnter) onEnter();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  if (onFocusIn) onFocusIn();
}

}  // namespace trovex::app
