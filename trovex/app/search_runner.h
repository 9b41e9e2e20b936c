// SearchRunner: the engine's search on a worker thread, its hits handed to the window in batches.
#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "trovex/search_request.h"

namespace trovex::app {

// What the worker hands over at once: the hits found since the last batch (with their file-list
// entries in a single-folder search) and the folder entered last.
struct HitBatch {
  std::vector<std::string> hits;
  std::vector<std::size_t> entries;
  std::string folder;  // empty when no folder was entered since the last batch
};

// The callbacks run on the window's thread, in the order the search reported.
class SearchRunner : public QObject {
 public:
  explicit SearchRunner(QObject* parent = nullptr);
  ~SearchRunner() override;  // cancels a running search and waits for its thread

  // Starts the search; a search that still runs is cancelled first.
  void Start(SearchRequest request);
  // The Stop button: the tree walk ends at the start of its next folder; a single-folder search
  // goes on.
  void Stop();
  // Ends a search in either mode before its next file.
  void Cancel();
  bool Running() const { return running_; }

  std::function<void(HitBatch&& batch)> onBatch;
  std::function<void(bool stopped)> onFinished;

 private:
  class BatchingSink;

  void Deliver(std::uint64_t generation, std::shared_ptr<HitBatch> batch);
  void Finish(std::uint64_t generation, bool stopped);

  std::jthread worker_;  // its stop token is the cancel
  std::stop_source stop_;
  bool running_ = false;
  std::uint64_t generation_ = 0;  // which Start the queued calls belong to
};

}  // namespace trovex::app
