// Undo journals. A run's folder holds "journal": a header record with the run's start, folder and
// texts, then one record per file with the file's old bytes, appended and flushed before the file
// is rewritten; a record cut short by a kill ends the journal there. "undone" marks a run undone.
// Each field is written as its length, ":", its bytes and "\n", so any bytes may be in it.
#include "platform/undo_journal.h"
#include "last_error.h"
#include "write_all_at.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>

#include "home_folder.h"
#include "private_folder.h"
#include "unique_dir.h"
#include "unique_fd.h"

namespace platform {
namespace {

constexpr std::string_view kMagic = "workbench undo 1\n";
constexpr const char* kJournal = "journal";
constexpr const char* kUndone = "undone";

void AddField(std::string& record, std::string_view bytes) {
  record += std::to_string(bytes.size());
  record += ':';
  record += bytes;
  record += '\n';
}

void AddNumber(std::string& record, std::uint64_t value) {
  AddField(record, std::to_string(value));
}

bool ReadAt(int fd, std::size_t length, std::uint64_t offset, std::string& bytes) {
  bytes.assign(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    const ssize_t read =
        ::pread(fd, bytes.data() + got, length - got, static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    got += static_cast<std::size_t>(read);
  }
  return true;
}

// Reads the fields of a journal one by one; a field that is cut short or malformed ends it.
class FieldReader {
 public:
  FieldReader(int fd, std::uint64_t size, std::uint64_t at) : fd_(fd), size_(size), at_(at) {}

  // The next field's place and length, skipping its bytes.
  bool Skip(std::uint64_t& start, std::uint64_t& length) {
    std::string head;
    const std::size_t window = static_cast<std::size_t>(std::min<std::uint64_t>(21, size_ - at_));
    if (!ReadAt(fd_, window, at_, head)) return false;
    const std::size_t colon = head.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const auto [stop, problem] = std::from_chars(head.data(), head.data() + colon, length);
    if (problem != std::errc() || stop != head.data() + colon) return false;
    start = at_ + colon + 1;
    if (length > size_ - start || size_ - start - length < 1) return false;
    std::string end;
    if (!ReadAt(fd_, 1, start + length, end) || end != "\n") return false;
    at_ = start + length + 1;
    return true;
  }
  bool Text(std::string& text) {
    std::uint64_t start = 0, length = 0;
    return Skip(start, length) && length <= (1u << 20) &&
           ReadAt(fd_, static_cast<std::size_t>(length), start, text);
  }
  bool Number(std::uint64_t& value) {
    std::string text;
    if (!Text(text)) return false;
    const auto [stop, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc() && stop == text.data() + text.size() && !text.empty();
  }
  bool AtEnd() const { return at_ == size_; }

 private:
  int fd_;
  std::uint64_t size_;
  std::uint64_t at_;
};

// Reads the header record of a run's journal, its start, folder and texts, and the journal's
// size; the reader then stands at the first file's record. Nothing when there is no header.
std::optional<FieldReader> ReadHeader(int fd, JournalRun& run) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  run.bytes = static_cast<std::uint64_t>(status.st_size);
  std::string magic;
  if (!ReadAt(fd, kMagic.size(), 0, magic) || magic != kMagic) return std::nullopt;
  FieldReader reader(fd, run.bytes, kMagic.size());
  std::string type;
  std::uint64_t time = 0;
  if (!reader.Text(type) || type != "R" || !reader.Number(time) || !reader.Text(run.folder) ||
      !reader.Text(run.find) || !reader.Text(run.replacement)) {
    return std::nullopt;
  }
  run.time = static_cast<std::int64_t>(time);
  return reader;
}

// Reads a run's journal; false when it has not even its header record.
bool ReadJournal(int fd, JournalRun& run) {
  std::optional<FieldReader> reader = ReadHeader(fd, run);
  if (!reader) return false;
  std::string type;
  while (!reader->AtEnd() && reader->Text(type)) {
    if (type == "N") {
      std::string path;
      if (!reader->Text(path)) break;
      run.notKept.push_back(std::move(path));
      continue;
    }
    JournalFile file;
    if (type != "F" || !reader->Text(file.path) || !reader->Text(file.hostPath) ||
        !reader->Number(file.identity.device) || !reader->Number(file.identity.inode) ||
        !reader->Number(file.oldSize) || !reader->Number(file.newSize) ||
        !reader->Number(file.newHash) || !reader->Skip(file.stored, file.storedSize)) {
      break;
    }
    run.files.push_back(std::move(file));
  }
  return true;
}

std::mutex refusalMutex;
std::string lastRefusal;

std::error_code OpenUndoFolder(bool create, UniqueFd& folder) {
  FolderRefusal refusal;
  const std::error_code error = OpenPrivateFolder("undo", create, folder, refusal);
  if (refusal.problem != nullptr) {
    std::lock_guard lock(refusalMutex);
    lastRefusal = refusal.path + " is not used: " + refusal.problem;
  }
  return error;
}

UniqueFd OpenRunFolder(int undo, const std::string& name) {
  return UniqueFd(::openat(undo, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

UniqueFd OpenJournal(int runFolder, int flags) {
  return UniqueFd(::openat(runFolder, kJournal, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

bool IsUndone(int runFolder) {
  struct stat status {};
  return ::fstatat(runFolder, kUndone, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::vector<std::string> RunNames(int undo) {
  std::vector<std::string> names;
  UniqueDir listing(::fdopendir(::dup(undo)));
  if (!listing) return names;
  ::rewinddir(listing.get());  // the copy shares its place with undo, which was listed before
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

// Removes a run's folder unless its journal is being written.
bool RemoveRun(int undo, const std::string& name) {
  UniqueFd folder = OpenRunFolder(undo, name);
  if (!folder.valid()) return false;
  UniqueFd journal = OpenJournal(folder.get(), O_RDONLY);
  if (journal.valid() && ::flock(journal.get(), LOCK_EX | LOCK_NB) != 0) return false;
  ::unlinkat(folder.get(), kJournal, 0);
  ::unlinkat(folder.get(), kUndone, 0);
  return ::unlinkat(undo, name.c_str(), AT_REMOVEDIR) == 0;
}

std::string RunName(std::int64_t time, int number) {
  const std::time_t seconds = static_cast<std::time_t>(time);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  char numbered[48];
  std::snprintf(numbered, sizeof numbered, "%s-%03d", text, number);
  return numbered;
}

struct OldRun {
  std::string name;
  std::int64_t time = 0;
  std::uint64_t bytes = 0;
};

bool Older(const OldRun& a, const OldRun& b) {
  return a.time != b.time ? a.time < b.time : a.name < b.name;
}

}  // namespace

std::string UndoFolder() {
  return DataHomeFolder() + "/workbench/undo";
}

std::string UndoFolderRefusal() {
  std::lock_guard lock(refusalMutex);
  return lastRefusal;
}

struct JournalWriter::State {
  JournalLimits limits;
  UniqueFd undo;
  UniqueFd journal;
  std::string name;
  bool created = false;       // the run's folder is this run's own
  std::deque<OldRun> others;  // oldest first
  std::uint64_t othersBytes = 0;
  // The runs past the bounds, removed once this run records its first file: a run that rewrites
  // nothing takes no other run's place.
  std::vector<OldRun> retiring;
  bool recorded = false;        // a file's record is in the journal
  std::uint64_t size = 0;       // of the records
  std::uint64_t allocated = 0;  // the journal's length: the records, then zeros written ahead

  ~State() {
    if (journal.valid() && allocated > size) {
      static_cast<void>(::ftruncate(journal.get(), static_cast<off_t>(size)));
    }
    // A run that recorded no file has nothing to undo: it leaves nothing behind.
    if (created && !recorded) {
      journal = UniqueFd();  // its lock would keep RemoveRun off
      RemoveRun(undo.get(), name);
    }
  }

  void Retire() {
    for (auto run = retiring.rbegin(); run != retiring.rend(); ++run) {
      if (RemoveRun(undo.get(), run->name)) continue;
      others.push_front(*run);
      othersBytes += run->bytes;
    }
    retiring.clear();
  }

  // Removes the oldest other runs until extra more bytes fit; false when they cannot.
  bool MakeRoom(std::uint64_t extra) {
    while (othersBytes + size + extra > limits.bytes && !others.empty()) {
      RemoveRun(undo.get(), others.front().name);
      othersBytes -= others.front().bytes;
      others.pop_front();
    }
    return othersBytes + size + extra <= limits.bytes;
  }

  // Zeros written and flushed ahead of the records: a record written over them changes neither
  // the journal's length nor where its blocks are, so its flush is that of its bytes alone. A
  // reader stops at the first zero byte.
  std::error_code Reserve(std::uint64_t end) {
    if (end <= allocated) return {};
    constexpr std::uint64_t kAhead = std::uint64_t{1} << 20;
    static const std::string zeros(64 * 1024, '\0');
    const std::uint64_t target = end + kAhead;
    for (std::uint64_t at = allocated; at < target; at += zeros.size()) {
      const auto length =
          static_cast<std::size_t>(std::min<std::uint64_t>(zeros.size(), target - at));
      if (std::error_code error = WriteAllAt(
              journal.get(), std::string_view(zeros).substr(0, length), static_cast<off_t>(at))) {
        return error;
      }
    }
    if (::fsync(journal.get()) != 0) return LastError();
    allocated = target;
    return {};
  }

  // Writes record after the others; it is on the disk after the next Flush.
  std::error_code Append(const std::string& record) {
    std::error_code error = Reserve(size + record.size());
    if (!error) error = WriteAllAt(journal.get(), record, static_cast<off_t>(size));
    if (error) {
      // A record cut short would end the journal before any later one.
      if (::ftruncate(journal.get(), static_cast<off_t>(size)) != 0) journal = UniqueFd();
      allocated = size;
      return error;
    }
    size += record.size();
    return {};
  }
};

JournalWriter::JournalWriter() : state_(std::make_unique<State>()) {}
JournalWriter::~JournalWriter() = default;

const std::string& JournalWriter::name() const {
  return state_->name;
}

std::error_code JournalWriter::Begin(const JournalLimits& limits, std::string_view folder,
                                     std::string_view find, std::string_view replacement) {
  State& state = *state_;
  state.limits = limits;
  if (std::error_code error = OpenUndoFolder(true, state.undo)) return error;
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));

  std::vector<OldRun> runs;
  for (const std::string& name : RunNames(state.undo.get())) {
    OldRun old{name, 0, 0};
    UniqueFd runFolder = OpenRunFolder(state.undo.get(), name);
    if (!runFolder.valid()) continue;  // not a run's folder: left as it is
    // Its start and size are all the bounds need: its file records are not read.
    JournalRun run;
    if (UniqueFd journal = OpenJournal(runFolder.get(), O_RDONLY);
        journal.valid() && ReadHeader(journal.get(), run)) {
      old.time = run.time;
      old.bytes = run.bytes;
    }
    runs.push_back(std::move(old));
  }
  std::sort(runs.begin(), runs.end(), Older);
  // Room for this run among the last runs, and none older than the bound.
  std::size_t kept = runs.size();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const bool tooMany = kept + 1 > limits.runs;
    if (tooMany || now - runs[i].time > limits.seconds) {
      state.retiring.push_back(runs[i]);
      --kept;
      continue;
    }
    state.others.push_back(runs[i]);
    state.othersBytes += runs[i].bytes;
  }

  // Runs of the same second are numbered on, so that names sort as the runs started.
  int number = 1;
  const std::string second = RunName(now, 0).substr(0, 15);
  for (const std::string& name : RunNames(state.undo.get())) {
    if (name.size() == 19 && name.starts_with(second)) {
      number = std::max(number, std::atoi(name.c_str() + 16) + 1);
    }
  }
  UniqueFd runFolder;
  for (; number < 1000 && !runFolder.valid(); ++number) {
    state.name = RunName(now, number);
    if (::mkdirat(state.undo.get(), state.name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return LastError();
    }
    state.created = true;
    runFolder = OpenRunFolder(state.undo.get(), state.name);
    if (!runFolder.valid()) return LastError();
  }
  if (!runFolder.valid()) return std::make_error_code(std::errc::file_exists);
  state.journal = UniqueFd(::openat(runFolder.get(), kJournal,
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!state.journal.valid() || ::flock(state.journal.get(), LOCK_EX) != 0) return LastError();
  std::string header(kMagic);
  AddField(header, "R");
  AddNumber(header, static_cast<std::uint64_t>(now));
  AddField(header, folder);
  AddField(header, find);
  AddField(header, replacement);
  if (std::error_code error = state.Append(header)) return error;
  if (::fdatasync(state.journal.get()) != 0) return LastError();
  // The run's folder entry itself, so that a journal written later is found after a crash.
  if (::fsync(runFolder.get()) != 0 || ::fsync(state.undo.get()) != 0) return LastError();
  return {};
}

std::error_code JournalWriter::Flush() {
  State& state = *state_;
  if (!state.journal.valid()) return std::make_error_code(std::errc::bad_file_descriptor);
  return ::fdatasync(state.journal.get()) != 0 ? LastError() : std::error_code();
}

std::error_code JournalWriter::Keep(const JournalFile& file, std::string_view stored) {
  State& state = *state_;
  if (!state.journal.valid()) return std::make_error_code(std::errc::bad_file_descriptor);
  if (!state.recorded) state.Retire();
  state.recorded = true;
  std::string record;
  AddField(record, "F");
  AddField(record, file.path);
  AddField(record, file.hostPath);
  AddNumber(record, file.identity.device);
  AddNumber(record, file.identity.inode);
  AddNumber(record, file.oldSize);
  AddNumber(record, file.newSize);
  AddNumber(record, file.newHash);
  if (!state.MakeRoom(record.size() + stored.size() + 24)) {
    std::string notKept;
    AddField(notKept, "N");
    AddField(notKept, file.path);
    state.Append(notKept);
    return std::make_error_code(std::errc::file_too_large);
  }
  AddField(record, stored);
  return state.Append(record);
}

std::error_code ListJournalRuns(std::vector<JournalRun>& runs) {
  runs.clear();
  UniqueFd undo;
  if (std::error_code error = OpenUndoFolder(false, undo)) {
    return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
  }
  for (const std::string& name : RunNames(undo.get())) {
    UniqueFd runFolder = OpenRunFolder(undo.get(), name);
    if (!runFolder.valid()) continue;
    UniqueFd journal = OpenJournal(runFolder.get(), O_RDONLY);
    JournalRun run;
    if (!journal.valid() || !ReadJournal(journal.get(), run)) continue;
    run.name = name;
    run.undone = IsUndone(runFolder.get());
    run.running = ::flock(journal.get(), LOCK_SH | LOCK_NB) != 0;
    runs.push_back(std::move(run));
  }
  std::sort(runs.begin(), runs.end(), [](const JournalRun& a, const JournalRun& b) {
    return a.time != b.time ? a.time < b.time : a.name < b.name;
  });
  return {};
}

std::error_code ReadJournalBytes(std::string_view run, const JournalFile& file,
                                 std::string& stored) {
  UniqueFd undo;
  if (std::error_code error = OpenUndoFolder(false, undo)) return error;
  const UniqueFd runFolder = OpenRunFolder(undo.get(), std::string(run));
  if (!runFolder.valid()) return LastError();
  const UniqueFd journal = OpenJournal(runFolder.get(), O_RDONLY);
  if (!journal.valid()) return LastError();
  try {
    if (!ReadAt(journal.get(), static_cast<std::size_t>(file.storedSize), file.stored, stored)) {
      return std::make_error_code(std::errc::io_error);
    }
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
  return {};
}

std::error_code MarkJournalUndone(std::string_view run) {
  UniqueFd undo;
  if (std::error_code error = OpenUndoFolder(false, undo)) return error;
  const UniqueFd runFolder = OpenRunFolder(undo.get(), std::string(run));
  if (!runFolder.valid()) return LastError();
  const UniqueFd mark(
      ::openat(runFolder.get(), kUndone, O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!mark.valid() || ::fsync(runFolder.get()) != 0) return LastError();
  return {};
}

}  // namespace platform
