// The reader pool and the reorder queue between the walk and the sink.
#include "ordered_readers.h"

#include <platform/files.h>

#include <utility>

namespace trovex {

OrderedReaders::OrderedReaders(const FirstOccurrenceRule& rule, unsigned readers, SearchSink& sink,
                               std::stop_token cancel)
    // Enough files ahead to keep every reader busy while the walk lists a folder, few enough to
    // keep memory small: only the readers hold file contents, the queue holds paths.
    : rule_(rule),
      sink_(sink),
      maxInFlight_(std::size_t{256} * (readers < 1 ? 1 : readers)),
      cancel_(std::move(cancel)) {
  if (readers <= 1) return;
  readers_.reserve(readers);
  for (unsigned i = 0; i < readers; ++i) readers_.emplace_back([this] { ReaderLoop(); });
}

OrderedReaders::~OrderedReaders() {
  Finish();
}

bool FileJob::Read(platform::ReadRoom& room, std::error_code& error) const {
  if (!folder) return platform::ReadWholeFile(Path(), room, error);
  return folder->ReadFile(name, room, error);
}

OrderedReaders::Outcome OrderedReaders::Test(const FileJob& job, platform::ReadRoom& room) {
  Outcome outcome;
  outcome.relativeStart = job.relativeStart;
  outcome.entry = job.entry;
  if (cancel_.stop_requested()) {
    // Checked per file, so a cancel ends a folder of any size within a few reads.
    outcome.kind = Kind::Miss;
    cut_ = true;
  } else if (!job.Read(room, outcome.error)) {
    outcome.kind = Kind::Unreadable;
  } else {
    outcome.kind = rule_.BytesMatch(job.name, room.view()) ? Kind::Hit : Kind::Miss;
  }
  if (outcome.kind != Kind::Miss) outcome.path = job.Path();
  return outcome;
}

void OrderedReaders::Tell(const Outcome& outcome) {
  switch (outcome.kind) {
    case Kind::Hit:
      sink_.HitFound(std::string_view(outcome.path).substr(outcome.relativeStart), outcome.entry);
      return;
    case Kind::Folder:
      sink_.FolderEntered(outcome.path);
      return;
    case Kind::Unreadable:
      sink_.Unreadable(outcome.path, outcome.error);
      return;
    case Kind::Pending:
    case Kind::Miss:
      return;
  }
}

void OrderedReaders::Settle(std::uint64_t seq, Outcome outcome,
                            std::unique_lock<std::mutex>& lock) {
  outcomes_[static_cast<std::size_t>(seq - told_)] = std::move(outcome);
  // Whoever finds the head ready tells it; a second thread leaves its outcome to the one telling.
  if (telling_) return;
  telling_ = true;
  std::vector<Outcome> ready;
  for (;;) {
    // Takes what is ready at the head in one go; misses need no call at all.
    while (!outcomes_.empty() && outcomes_.front().kind != Kind::Pending) {
      if (outcomes_.front().kind != Kind::Miss) ready.push_back(std::move(outcomes_.front()));
      outcomes_.pop_front();
      ++told_;
    }
    if (ready.empty()) break;
    lock.unlock();
    for (const Outcome& each : ready) Tell(each);
    ready.clear();
    lock.lock();
  }
  telling_ = false;
  if (walkWaiting_ && queued_ - told_ <= maxInFlight_ / 2) roomMade_.notify_one();
}

void OrderedReaders::TestFiles(std::vector<FileJob> jobs) {
  if (readers_.empty()) {
    platform::ReadRoom room;
    for (const FileJob& job : jobs) Tell(Test(job, room));
    return;
  }
  std::unique_lock lock(mutex_);
  for (std::size_t next = 0; next < jobs.size();) {
    if (cancel_.stop_requested()) {
      cut_ = true;
      return;
    }
    if (queued_ - told_ >= maxInFlight_) {
      // Waits until half the room is free: one wake for many files.
      walkWaiting_ = true;
      roomMade_.wait(lock, [this] { return queued_ - told_ <= maxInFlight_ / 2; });
      walkWaiting_ = false;
    }
    for (; next < jobs.size() && queued_ - told_ < maxInFlight_; ++next) {
      outcomes_.emplace_back();
      jobs_.emplace_back(queued_++, std::move(jobs[next]));
    }
    if (idleReaders_ > 0) jobsWaiting_.notify_all();
  }
}

void OrderedReaders::Queue(Outcome outcome) {
  if (readers_.empty()) {
    Tell(outcome);
    return;
  }
  std::unique_lock lock(mutex_);
  outcomes_.emplace_back();
  Settle(queued_++, std::move(outcome), lock);
}

void OrderedReaders::FolderEntered(std::string folder) {
  Outcome outcome;
  outcome.kind = Kind::Folder;
  outcome.path = std::move(folder);
  Queue(std::move(outcome));
}

void OrderedReaders::Unreadable(std::string path, std::error_code error) {
  Outcome outcome;
  outcome.kind = Kind::Unreadable;
  outcome.path = std::move(path);
  outcome.error = error;
  Queue(std::move(outcome));
}

void OrderedReaders::ReaderLoop() {
  platform::ReadRoom room;  // each file is read into the room of the one before
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idleReaders_;
    jobsWaiting_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
    --idleReaders_;
    if (jobs_.empty()) return;
    auto [seq, job] = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Outcome outcome = Test(job, room);
    lock.lock();
    Settle(seq, std::move(outcome), lock);
  }
}

void OrderedReaders::Finish() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  jobsWaiting_.notify_all();
  // Readers drain the queue before they end, and the last one to settle tells the rest.
  for (std::thread& reader : readers_) reader.join();
  readers_.clear();
}

}  // namespace trovex
