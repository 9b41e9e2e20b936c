// Real message boxes in window tests, answered as a user would.
#pragma once

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <vector>

namespace workbench::testing {

// Picks the button that answers a box; nothing fails the test.
using BoxAnswer = std::function<QAbstractButton*(QMessageBox&)>;

// Answers the real message boxes that come next, in turn: each by the button its answer picks,
// with each box's text kept in texts. Batch mode must be off for a box to be shown.
void AnswerBoxes(std::vector<BoxAnswer> answers, QStringList& texts);
void AnswerBoxes(std::vector<BoxAnswer> answers);

}  // namespace workbench::testing
