// SearchRunner: RunSearch on a jthread; a sink that batches hits every 50 ms or 1,000 hits.
#include "search_runner.h"

#include <QMetaObject>
#include <QPointer>
#include <chrono>

namespace trovex::app {

namespace {

constexpr std::size_t kBatchHits = 1000;
// No timer runs: the interval is checked only when a hit or a folder arrives, so a batch can wait
// longer while neither comes.
constexpr auto kBatchInterval = std::chrono::milliseconds(50);

}  // namespace

// Lives on the worker; the engine never calls it from two threads at once.
class SearchRunner::BatchingSink : public SearchSink {
 public:
  BatchingSink(SearchRunner* runner, std::uint64_t generation)
      : runner_(runner), generation_(generation) {}

  void HitFound(std::string_view relativePath, std::size_t entry) override {
    batch_->hits.emplace_back(relativePath);
    if (entry != kNoEntry) batch_->entries.push_back(entry);
    if (batch_->hits.size() >= kBatchHits)
      Flush();
    else
      FlushWhenDue();
  }

  void FolderEntered(std::string_view folder) override {
    batch_->folder = folder;
    FlushWhenDue();
  }

  void Finished(bool stopped) override {
    // The remaining hits are queued before the end, and Qt delivers queued calls to one object in
    // posting order, so onBatch gets them before onFinished runs.
    Flush();
    const QPointer<SearchRunner> runner(runner_);
    const std::uint64_t generation = generation_;
    QMetaObject::invokeMethod(
        runner_,
        [runner, generation, stopped] {
          if (runner) runner->Finish(generation, stopped);
        },
        Qt::QueuedConnection);
  }

 private:
  void FlushWhenDue() {
    if (std::chrono::steady_clock::now() - lastFlush_ >= kBatchInterval) Flush();
  }

  void Flush() {
    lastFlush_ = std::chrono::steady_clock::now();
    if (batch_->hits.empty() && batch_->folder.empty()) return;
    // The filled batch leaves with the queued call and the worker goes on in a new one, so the two
    // threads never write to the same batch.
    std::shared_ptr<HitBatch> ready = std::exchange(batch_, std::make_shared<HitBatch>());
    SearchRunner* runner = runner_;
    const std::uint64_t generation = generation_;
    QMetaObject::invokeMethod(
        runner_, [runner, generation, ready] { runner->Deliver(generation, ready); },
        Qt::QueuedConnection);
  }

  SearchRunner* runner_;
  std::uint64_t generation_;
  std::shared_ptr<HitBatch> batch_ = std::make_shared<HitBatch>();
  std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};

SearchRunner::SearchRunner(QObject* parent) : QObject(parent) {}

SearchRunner::~SearchRunner() {
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
}

void SearchRunner::Start(SearchRequest request) {
  // The wait blocks the calling thread until the old search has returned.
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
  running_ = true;
  // Calls the old search has already queued carry the earlier number, and Deliver and Finish drop
  // them.
  const std::uint64_t generation = ++generation_;
  // A stop request cannot be taken back, so a new search needs a new source.
  stop_ = std::stop_source();
  worker_ = std::jthread([this, generation, stop = stop_.get_token(),
                          request = std::move(request)](std::stop_token cancel) {
    BatchingSink sink(this, generation);
    // The stop token carries the request made by Stop; cancel is the jthread's own token, set by
    // Cancel, Start and the destructor.
    RunSearch(request, stop, sink, cancel);
  });
}

void SearchRunner::Stop() {
  stop_.request_stop();
}

void SearchRunner::Cancel() {
  // generation_ stays as it is, so hits already queued are still delivered.
  if (worker_.joinable()) worker_.request_stop();
}

void SearchRunner::Deliver(std::uint64_t generation, std::shared_ptr<HitBatch> batch) {
  if (generation == generation_ && onBatch) onBatch(std::move(*batch));
}

void SearchRunner::Finish(std::uint64_t generation, bool stopped) {
  if (generation != generation_) return;  // a search that was replaced by a newer one
  if (worker_.joinable()) worker_.join();
  // Cleared before the callback, so that onFinished sees Running() as false and may call Start.
  running_ = false;
  if (onFinished) onFinished(stopped);
}

}  // namespace trovex::app
