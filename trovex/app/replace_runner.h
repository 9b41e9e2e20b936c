// ReplaceRunner: replace in all listed files on a worker thread, so that the windows keep painting
// while many files are rewritten (each rewrite waits for its flushes).
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "trovex/replace_in_files.h"

namespace trovex::app {

class ReplaceRunner : public QObject {
 public:
  explicit ReplaceRunner(QObject* parent = nullptr);
  // Lets the file being rewritten finish, skips the rest and waits for the thread.
  ~ReplaceRunner() override;

  // Starts the run; the caller starts no second one before onFinished.
  void Start(ReplaceRequest request);
  bool Running() const { return running_; }

  // Runs on the window's thread once every entry is done, with the entries left alone as the
  // window shows them.
  std::function<void(std::vector<std::string> leftAlone)> onFinished;

  // Of the last run, from onFinished on: the name of its undo journal for UndoReplaceRun (empty
  // when it kept none), and the entries rewritten without their old bytes kept, as shown.
  const std::string& journal() const { return journal_; }
  const std::vector<std::string>& notJournaled() const { return notJournaled_; }

  struct Outcome;  // what the worker hands back

 private:
  void Finish(Outcome outcome);

  std::jthread worker_;
  bool running_ = false;
  std::string journal_;
  std::vector<std::string> notJournaled_;
};

}  // namespace trovex::app
