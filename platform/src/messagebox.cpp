// ShowMessageBox: a Qt message box, or a line on standard output in batch mode.
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

// A program without its own QApplication gets one for its boxes; it lives until the end.
void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "workbench";
  static char* argv[] = {name, nullptr};
  // Made in the initializer, so that it is destroyed at exit before the Qt state its constructor
  // set up, not after it.
  static const std::unique_ptr<QApplication> application =
      std::make_unique<QApplication>(argc, argv);
}

QMessageBox::Icon QtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Exclamation:
      return QMessageBox::Warning;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::Critical:
      return QMessageBox::Critical;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

MsgAnswer BatchAnswer(MsgButtons buttons, MsgAnswer defaultAnswer) {
  if (buttons != MsgButtons::YesNo) return MsgAnswer::Ok;
  return defaultAnswer == MsgAnswer::No ? MsgAnswer::No : MsgAnswer::Yes;
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

MsgAnswer ShowBox(std::string_view text, std::string_view title, MsgButtons buttons, MsgIcon icon,
                  MsgAnswer defaultAnswer, std::string_view otherCaption, bool foreground) {
  if (BatchMode()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return BatchAnswer(buttons, defaultAnswer);
  }
  EnsureApplication();
  QMessageBox box(QtIcon(icon), FromUtf8(title), FromUtf8(text));
  box.setWindowModality(Qt::ApplicationModal);
  if (buttons == MsgButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(defaultAnswer == MsgAnswer::No ? QMessageBox::No : QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  }
  const QAbstractButton* other =
      buttons == MsgButtons::OkOther
          ? box.addButton(FromUtf8(otherCaption), QMessageBox::ActionRole)
          : nullptr;
  if (foreground) {
    // Nothing of the program is on screen to hold the box up, so it asks to be raised and kept
    // above the other programs' windows.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.raise();
    box.activateWindow();
  }
  const int pressed = box.exec();
  if (other != nullptr && box.clickedButton() == other) return MsgAnswer::Other;
  if (buttons != MsgButtons::YesNo) return MsgAnswer::Ok;
  return pressed == QMessageBox::No ? MsgAnswer::No : MsgAnswer::Yes;
}

}  // namespace

MsgAnswer ShowMessageBox(std::string_view text, std::string_view title, MsgButtons buttons,
                         MsgIcon icon, MsgAnswer defaultAnswer, std::string_view otherCaption) {
  return ShowBox(text, title, buttons, icon, defaultAnswer, otherCaption, false);
}

void ShowForegroundMessageBox(std::string_view text) {
  ShowBox(text, {}, MsgButtons::Ok, MsgIcon::None, MsgAnswer::Ok, {}, true);
}

}  // namespace platform
