// Loaded into the real trovex binary by its test (LD_PRELOAD): once the main window is shown it
// types TROVEX_TEST_SEARCH into the search box, checks "every subfolder" and clicks "Suchen", as a
// user does; when the first hits are listed while the search still runs, it creates the file
// TROVEX_TEST_SEARCHING. The binary itself is not changed for its test.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

template <typename T>
T* Control(QWidget* window, const char* name) {
  return window->findChild<T*>(QString::fromLatin1(name));
}

QWidget* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String("Dateifrm") && widget->isVisible()) return widget;
  }
  return nullptr;
}

void ActLikeAUser() {
  const char* text = std::getenv("TROVEX_TEST_SEARCH");
  const char* searching = std::getenv("TROVEX_TEST_SEARCHING");
  if (!text || !searching) return;
  auto* timer = new QTimer(QCoreApplication::instance());
  const QString marker = QString::fromLocal8Bit(searching);
  QObject::connect(timer, &QTimer::timeout, [timer, text, marker] {
    QWidget* window = MainWindow();
    if (!window) return;
    auto* box = Control<QPlainTextEdit>(window, "Text1(0)");
    auto* subfolders = Control<QAbstractButton>(window, "Check2");
    auto* search = Control<QAbstractButton>(window, "cmdSearch");
    auto* results = Control<QAbstractItemView>(window, "List1");
    auto* status = Control<QLabel>(window, "Label3");
    if (!box || !subfolders || !search || !results || !status) return;
    if (box->toPlainText().isEmpty()) {
      box->setPlainText(QString::fromUtf8(text));
      if (!subfolders->isChecked()) subfolders->click();
      search->click();
      return;
    }
    // Running: the button stays disabled and the status line names a folder, not "FERTIG!".
    if (results->model()->rowCount() > 0 && !search->isEnabled() &&
        status->text() != QLatin1String("FERTIG!")) {
      QFile file(marker);
      if (file.open(QIODevice::WriteOnly)) timer->stop();
    }
  });
  timer->start(10);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ActLikeAUser)
