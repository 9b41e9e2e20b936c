// InputBlock: an application-wide event filter that drops input events.
#include "input_block.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace trovex::app {

// Drops keyboard, mouse, touch and drag input for the whole application as long as the object
// lives, while other events such as painting pass. The application object must exist for that
// whole time. Closing a main window ends the block early.
InputBlock::InputBlock(std::function<void()> onClose) : onClose_(std::move(onClose)) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputBlock::~InputBlock() {
  QCoreApplication::instance()->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // Dialogs and popups have another window type, so closing one keeps the block.
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Window) {
        QCoreApplication::instance()->removeEventFilter(this);
        // onClose_ is emptied before the call, so a further close during it cannot run it twice.
        if (onClose_) std::exchange(onClose_, nullptr)();
      }
      // The window still gets its close event.
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace trovex::app
