// AnswerBoxes: a timer that watches for the next modal box.
#include "workbench_testing/message_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <utility>

namespace workbench::testing {
namespace {

// keep owns texts when the caller does not.
void Answer(std::vector<BoxAnswer> answers, QStringList& texts, std::shared_ptr<QStringList> keep) {
  auto* poll = new QTimer();
  QObject::connect(poll, &QTimer::timeout, [poll, answers = std::move(answers), &texts, keep] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    texts << box->text();
    QAbstractButton* button = answers[static_cast<std::size_t>(texts.size() - 1)](*box);
    if (button == nullptr) ADD_FAILURE() << "no such button in " << box->text().toStdString();
    if (static_cast<std::size_t>(texts.size()) == answers.size()) {
      // Stopped now: a box that the click brings up must find no answer left.
      poll->stop();
      poll->deleteLater();
    }
    if (button != nullptr) button->click();
  });
  poll->start(10);
}

}  // namespace

void AnswerBoxes(std::vector<BoxAnswer> answers, QStringList& texts) {
  Answer(std::move(answers), texts, nullptr);
}

void AnswerBoxes(std::vector<BoxAnswer> answers) {
  auto texts = std::make_shared<QStringList>();
  Answer(std::move(answers), *texts, texts);
}

}  // namespace workbench::testing
