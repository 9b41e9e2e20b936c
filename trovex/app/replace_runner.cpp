// ReplaceRunner: ReplaceInListedFiles on a jthread; what it left alone comes back in one call.
#include "replace_runner.h"

#include <QMetaObject>
#include <QPointer>

#include "qt_text.h"

namespace trovex::app {

struct ReplaceRunner::Outcome {
  std::vector<std::string> leftAlone;
  std::string journal;
  std::vector<std::string> notJournaled;
};

namespace {

// Lives on the worker.
class OutcomeSink : public ReplaceSink {
 public:
  explicit OutcomeSink(ReplaceRunner::Outcome& outcome) : outcome_(outcome) {}
  void JournalBegun(std::string_view run, std::error_code) override { outcome_.journal = run; }
  void FileDone(std::string_view entry, FileReplaceOutcome outcome, std::error_code) override {
    if (!FileHoldsReplacement(outcome)) {
      outcome_.leftAlone.push_back(ShownName(entry).toStdString());
    }
  }
  void NotJournaled(std::string_view entry, std::error_code) override {
    outcome_.notJournaled.push_back(ShownName(entry).toStdString());
  }

 private:
  ReplaceRunner::Outcome& outcome_;
};

}  // namespace

ReplaceRunner::ReplaceRunner(QObject* parent) : QObject(parent) {}

ReplaceRunner::~ReplaceRunner() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

void ReplaceRunner::Start(ReplaceRequest request) {
  if (worker_.joinable()) worker_.join();
  running_ = true;
  worker_ = std::jthread([this, request = std::move(request)](std::stop_token stop) {
    Outcome outcome;
    OutcomeSink sink(outcome);
    ReplaceInListedFiles(request, stop, sink);
    const QPointer<ReplaceRunner> runner(this);
    QMetaObject::invokeMethod(
        this,
        [runner, outcome = std::move(outcome)]() mutable {
          if (runner) runner->Finish(std::move(outcome));
        },
        Qt::QueuedConnection);
  });
}

void ReplaceRunner::Finish(Outcome outcome) {
  if (worker_.joinable()) worker_.join();
  running_ = false;
  journal_ = std::move(outcome.journal);
  notJournaled_ = std::move(outcome.notJournaled);
  if (onFinished) onFinished(std::move(outcome.leftAlone));
}

}  // namespace trovex::app
