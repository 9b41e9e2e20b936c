// OrderedReaders: files tested on a pool of readers, their outcomes told in the order queued.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <platform/open_folder.h>
#include <platform/read_room.h>

#include "trovex/search.h"
#include "trovex/search_request.h"

namespace trovex {

// One file to test: name in the folder whose Windows path (ending in "\\") folderPath holds, its
// path reported from relativeStart on. It is read by name from folder, or by path without one.
// Only a file that is told gets its whole path made: most files are misses.
struct FileJob {
  std::shared_ptr<const std::string> folderPath;
  std::string name;
  std::size_t relativeStart = 0;
  std::size_t entry = SearchSink::kNoEntry;
  std::shared_ptr<const platform::OpenFolder> folder;

  std::string Path() const { return *folderPath + name; }
  bool Read(platform::ReadRoom& room, std::error_code& error) const;
};

// The walk queues files and events on its own thread; readers test the files, and whatever is
// done at the head of the queue reaches the sink, one call at a time, in the order queued. So the
// sink hears exactly what a one-thread walk would tell it. With one reader everything runs on the
// calling thread. Once cancel is requested, files not yet read are passed over as misses.
class OrderedReaders {
 public:
  OrderedReaders(const FirstOccurrenceRule& rule, unsigned readers, SearchSink& sink,
                 std::stop_token cancel);
  ~OrderedReaders();
  OrderedReaders(const OrderedReaders&) = delete;
  OrderedReaders& operator=(const OrderedReaders&) = delete;

  // Queues the files in their order; a folder's files go in at once, so waking the readers costs
  // one call per folder rather than one per file. A cancel drops the files not yet queued.
  void TestFiles(std::vector<FileJob> jobs);
  void FolderEntered(std::string folder);
  void Unreadable(std::string path, std::error_code error);
  // Waits until everything queued has reached the sink, and ends the readers.
  void Finish();
  // Whether a cancel left any file untested; read after Finish.
  bool Cut() const { return cut_; }

 private:
  enum class Kind { Pending, Miss, Hit, Folder, Unreadable };
  struct Outcome {
    Kind kind = Kind::Pending;
    std::string path;
    std::size_t relativeStart = 0;
    std::size_t entry = SearchSink::kNoEntry;
    std::error_code error;
  };

  Outcome Test(const FileJob& job, platform::ReadRoom& room);
  void Tell(const Outcome& outcome);
  // Stores the outcome of sequence number seq and tells the sink what is ready at the head.
  void Settle(std::uint64_t seq, Outcome outcome, std::unique_lock<std::mutex>& lock);
  void Queue(Outcome outcome);
  void ReaderLoop();

  const FirstOccurrenceRule& rule_;
  SearchSink& sink_;
  const std::size_t maxInFlight_;
  const std::stop_token cancel_;
  std::atomic<bool> cut_{false};

  std::mutex mutex_;
  std::condition_variable jobsWaiting_;
  std::condition_variable roomMade_;
  std::deque<std::pair<std::uint64_t, FileJob>> jobs_;
  std::deque<Outcome> outcomes_;  // outcomes_[0] belongs to sequence number told_
  std::uint64_t told_ = 0;
  std::uint64_t queued_ = 0;
  unsigned idleReaders_ = 0;
  bool walkWaiting_ = false;
  bool telling_ = false;
  bool closing_ = false;
  std::vector<std::thread> readers_;
};

}  // namespace trovex
