// ReplaceRunner: ReplaceInListedFiles on a jthread; what it did comes back when it has ended.
#include "replace_runner.h"

#include <QMetaObject>
#include <QPointer>

#include "trovex/windows_common/qt_text.h"

namespace trovex::app {

// Lives on the worker.
class ReplaceRunner::TallySink : public ReplaceSink {
 public:
  explicit TallySink(ReplaceTally& tally) : tally_(tally) {}

  void JournalBegun(std::string_view run, std::error_code) override { tally_.journal = run; }
  void FileDone(std::string_view entry, FileReplaceOutcome outcome, std::error_code) override {
    (FileHoldsReplacement(outcome) ? tally_.rewritten : tally_.leftAlone)
        .push_back(ShownName(entry).toStdString());
  }
  void NotJournaled(std::string_view entry, std::error_code) override {
    tally_.notJournaled.push_back(ShownName(entry).toStdString());
  }
  void Finished(bool) override {
    // A run that rewrote no file keeps no journal: there is nothing to undo.
    if (tally_.rewritten.empty()) tally_.journal.clear();
  }

 private:
  ReplaceTally& tally_;
};

ReplaceRunner::ReplaceRunner(QObject* parent) : QObject(parent) {}

ReplaceRunner::~ReplaceRunner() {
  // The worker writes to tally_ and posts to this object, so it must have ended before the members
  // go.
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

void ReplaceRunner::Start(ReplaceRequest request) {
  // Waits without asking the old run to stop; after the join no thread writes to tally_, so it can
  // be cleared below.
  if (worker_.joinable()) worker_.join();
  running_ = true;
  entries_ = request.entries;
  tally_ = {};
  // Captured by value, so that the queued end still names its own run after Stop or a later Start
  // has moved generation_ on.
  const std::uint64_t generation = ++generation_;
  worker_ = std::jthread([this, generation, request = std::move(request)](std::stop_token stop) {
    TallySink sink(tally_);
    ReplaceInListedFiles(request, stop, sink);
    const QPointer<ReplaceRunner> runner(this);
    QMetaObject::invokeMethod(
        this,
        [runner, generation] {
          if (runner) runner->Finish(generation);
        },
        Qt::QueuedConnection);
  });
}

ReplaceTally ReplaceRunner::Stop() {
  if (!running_) return {};
  worker_.request_stop();
  worker_.join();
  running_ = false;
  ++generation_;  // its queued end is not told
  ReplaceTally tally = std::move(tally_);
  // FileDone puts an entry in one of the two lists, so their sizes add up to the entries handled.
  // This relies on entries being reported in order: of 5 entries with 2 rewritten and 1 left
  // alone, indexes 3 and 4 are added as left alone.
  const std::size_t reached = tally.rewritten.size() + tally.leftAlone.size();
  for (std::size_t i = reached; i < entries_.size(); ++i) {
    tally.leftAlone.push_back(ShownName(entries_[i]).toStdString());
  }
  return tally;
}

void ReplaceRunner::Finish(std::uint64_t generation) {
  if (generation != generation_) return;
  // The end is queued from inside the worker, which may still be returning; after the join tally_
  // belongs to this thread.
  if (worker_.joinable()) worker_.join();
  running_ = false;
  // Only leftAlone is moved out; journal() and notJournaled() go on reading the rest of tally_.
  if (onFinished) onFinished(std::move(tally_.leftAlone));
}

}  // namespace trovex::app
