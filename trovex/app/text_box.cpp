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

QString TextBox::TypedText() const {
  // toPlainText gives LF between lines and a plain space for U+00A0; the raw text keeps the
  // characters and separates the lines by U+2029 (U+2028 within one).
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return text;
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
