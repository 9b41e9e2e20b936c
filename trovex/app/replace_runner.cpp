// ReplaceRunner: ReplaceInListedFiles on a jthread; what it left alone comes back in one call.
#include "replace_runner.h"

#include <QMetaObject>
#include <QPointer>

#include "qt_text.h"

namespace trovex::app {

namespace {

// Lives on the worker.
class LeftAloneSink : public ReplaceSink {
 public:
  void FileDone(std::string_view entry, FileReplaceOutcome outcome, std::error_code) override {
    if (!FileHoldsReplacement(outcome)) leftAlone.push_back(ShownName(entry).toStdString());
  }

  std::vector<std::string> leftAlone;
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
    LeftAloneSink sink;
    ReplaceInListedFiles(request, stop, sink);
    const QPointer<ReplaceRunner> runner(this);
    QMetaObject::invokeMethod(
        this,
        [runner, leftAlone = std::move(sink.leftAlone)]() mutable {
          if (runner) runner->Finish(std::move(leftAlone));
        },
        Qt::QueuedConnection);
  });
}

void ReplaceRunner::Finish(std::vector<std::string> leftAlone) {
  if (worker_.joinable()) worker_.join();
  running_ = false;
  if (onFinished) onFinished(std::move(leftAlone));
}

}  // namespace trovex::app
