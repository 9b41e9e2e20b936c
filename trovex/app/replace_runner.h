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

 private:
  void Finish(std::vector<std::string> leftAlone);

  std::jthread worker_;
  bool running_ = false;
};

}  // namespace trovex::app
