// ReplaceRunner: replace in all listed files on a worker thread, so that the windows keep painting
// while many files are rewritten (each rewrite waits for its flushes).
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "trovex/replace_in_files.h"

namespace trovex::app {

// The entries of a run as the window shows them, by what became of their files.
struct ReplaceTally {
  std::vector<std::string> rewritten;
  std::vector<std::string> leftAlone;
  std::string journal;                    // the run's undo journal, empty when it kept none
  std::vector<std::string> notJournaled;  // rewritten without their old bytes kept
};

class ReplaceRunner : public QObject {
 public:
  explicit ReplaceRunner(QObject* parent = nullptr);
  // Lets the file being rewritten finish, skips the rest and waits for the thread.
  ~ReplaceRunner() override;

  // Starts the run; the caller starts no second one before onFinished or Stop.
  void Start(ReplaceRequest request);
  bool Running() const { return running_; }
  // Ends a running run after the file being rewritten and waits for it; the entries it did not
  // reach count as left alone. onFinished is not called for it.
  ReplaceTally Stop();

  // Runs on the window's thread once every entry is done, with the entries left alone as the
  // window shows them.
  std::function<void(std::vector<std::string> leftAlone)> onFinished;

  // Of the last run, from onFinished on: the name of its undo journal for UndoReplaceRun (empty
  // when it kept none), and the entries rewritten without their old bytes kept, as shown.
  const std::string& journal() const { return tally_.journal; }
  const std::vector<std::string>& notJournaled() const { return tally_.notJournaled; }

 private:
  class TallySink;

  void Finish(std::uint64_t generation);

  std::jthread worker_;
  std::vector<std::string> entries_;  // of the running run
  ReplaceTally tally_;                // the worker's until it has ended
  bool running_ = false;
  std::uint64_t generation_ = 0;  // which Start a queued end belongs to
};

}  // namespace trovex::app
