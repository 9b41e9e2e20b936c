// Backup copies of writes in place. A copy starts with a record of the file it belongs to (device,
// inode, path, the size and hash of its old bytes and of the content being written), then holds
// the old bytes and the new ones: with both, a file that a killed write left is told exactly from
// one that changed since. Its writer holds a lock on it for as long as the write runs.
#include "backup_store.h"
#include "last_error.h"
#include "write_all_at.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "fault_gate.h"
#include "host_files.h"
#include "platform/backups.h"
#include "platform/config.h"
#include "platform/content_hash.h"
#include "private_folder.h"
#include "unique_dir.h"

namespace platform {
namespace {

constexpr std::string_view kMagic = "workbench backup 1\n";
constexpr std::string_view kSuffix = ".wbbackup";
// A copy whose file changed since: never put back unasked, whatever the file holds later.
constexpr std::string_view kKeptSuffix = ".wbkept";
constexpr std::size_t kRecordNumbers = 4096;  // room enough for the numbers of a record

std::mutex noticeMutex;
std::function<void(std::string_view)> noticeReceiver;

void Notice(const std::string& line) {
  std::lock_guard lock(noticeMutex);
  if (noticeReceiver) {
    noticeReceiver(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

struct Record {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t oldSize = 0;
  std::uint64_t oldHash = 0;
  std::uint64_t newSize = 0;
  std::uint64_t newHash = 0;
  std::string path;
};

std::string Encode(const Record& record) {
  std::string text(kMagic);
  for (const std::uint64_t value :
       {record.device, record.inode, record.oldSize, record.oldHash, record.newSize, record.newHash,
        std::uint64_t{record.path.size()}}) {
    text += std::to_string(value);
    text += '\n';
  }
  text += record.path;  // any bytes but NUL: its length comes first
  text += '\n';
  return text;
}

// Parses the numbers of a record at the start of text; the offset of its path, 0 when it is none.
std::size_t DecodeNumbers(std::string_view text, Record& record, std::uint64_t& pathLength) {
  if (!text.starts_with(kMagic)) return 0;
  std::size_t at = kMagic.size();
  for (std::uint64_t* field : {&record.device, &record.inode, &record.oldSize, &record.oldHash,
                               &record.newSize, &record.newHash, &pathLength}) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return 0;
    const auto [stop, problem] = std::from_chars(text.data() + at, text.data() + end, *field);
    if (problem != std::errc() || stop != text.data() + end) return 0;
    at = end + 1;
  }
  return at;
}

std::error_code ReadAllAt(int fd, std::size_t length, off_t offset, std::string& bytes) {
  try {
    bytes.assign(length, '\0');
  } catch (const std::bad_alloc&) {
    return std::make_error_code(std::errc::not_enough_memory);
  }
  std::size_t got = 0;
  while (got < length) {
    const ssize_t read =
        ::pread(fd, bytes.data() + got, length - got, offset + static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return LastError();
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return {};
}

// Writes old over the file's bytes and cuts it to their length, flushed.
std::error_code WriteBack(int fd, std::string_view old) {
  if (std::error_code error = WriteAllAt(fd, old, 0)) return error;
  if (::ftruncate(fd, static_cast<off_t>(old.size())) != 0 || ::fsync(fd) != 0) return LastError();
  return {};
}

// The backup folder; ENOENT when it is missing and not to be made. A refused folder is named.
std::error_code OpenBackupFolder(bool create, UniqueFd& folder) {
  FolderRefusal refusal;
  const std::error_code error = OpenPrivateFolder("backup", create, folder, refusal);
  if (refusal.problem == nullptr) return error;
  // Told once per folder and fault: a run that writes many files in place would repeat it.
  static std::mutex toldMutex;
  static std::set<std::string> told;
  std::unique_lock toldLock(toldMutex);
  if (told.insert(refusal.path + '\0' + refusal.problem).second) {
    toldLock.unlock();
    Notice("the backup folder " + refusal.path + " is not used: " + refusal.problem +
           "; no file is written in place until it is a folder of yours that only you may write");
  }
  return error;
}

std::atomic<unsigned> sequence{0};

std::string CopyName(std::string_view file) {
  std::string name(HostBaseName(file).substr(0, 100));
  name += '.';
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(sequence++);
  name += kSuffix;
  return name;
}

// A copy that another process's running write does not hold, opened and locked.
struct OpenCopy {
  std::string name;
  UniqueFd fd;
  Record record;
  std::size_t start = 0;  // where the old bytes begin; 0 for a copy that is incomplete
  bool kept = false;      // its file was found changed once
};

// false for a name that is no copy, or one whose writer still runs.
bool OpenLeftover(int folder, const char* name, OpenCopy& copy) {
  copy.kept = std::string_view(name).ends_with(kKeptSuffix);
  if (!copy.kept && !std::string_view(name).ends_with(kSuffix)) return false;
  copy.name = name;
  copy.fd = UniqueFd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!copy.fd.valid() || ::fstat(copy.fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != ::geteuid() || status.st_nlink != 1 ||
      ::flock(copy.fd.get(), LOCK_EX | LOCK_NB) != 0) {
    return false;
  }
  // A copy whose size is not what its record says was never completed.
  std::string head;
  if (ReadAllAt(copy.fd.get(), kRecordNumbers, 0, head)) return false;
  const Record& record = copy.record;
  std::uint64_t pathLength = 0;
  const std::size_t at = DecodeNumbers(head, copy.record, pathLength);
  const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
  if (at == 0 || size < at || pathLength == 0 || pathLength >= size - at ||
      record.oldSize > size - at - pathLength - 1 ||
      record.newSize != size - at - pathLength - 1 - record.oldSize) {
    return true;
  }
  std::string path;
  if (ReadAllAt(copy.fd.get(), pathLength + 1, static_cast<off_t>(at), path)) return false;
  if (path.size() == pathLength + 1 && path.back() == '\n') {
    path.pop_back();
    copy.record.path = std::move(path);
    copy.start = at + pathLength + 1;
  }
  return true;
}

enum class FileState { Untouched, Finished, Interrupted, Changed, Gone };

// What the file now holds, compared with the old bytes and the new ones: a write in place writes
// the new bytes from the start onward and then cuts the file to their length, so an interrupted
// one holds new bytes up to the point it reached and old bytes after it.
FileState Compare(std::string_view now, std::string_view old, std::string_view content) {
  if (now == old) return FileState::Untouched;
  if (now == content) return FileState::Finished;
  std::size_t newUpTo = 0;
  const std::size_t common = std::min(now.size(), content.size());
  while (newUpTo < common && now[newUpTo] == content[newUpTo]) ++newUpTo;
  if (now.size() > old.size()) {
    return newUpTo == now.size() ? FileState::Interrupted : FileState::Changed;
  }
  if (now.size() < old.size()) return FileState::Changed;
  std::size_t oldFrom = now.size();
  while (oldFrom > 0 && now[oldFrom - 1] == old[oldFrom - 1]) --oldFrom;
  return oldFrom <= newUpTo ? FileState::Interrupted : FileState::Changed;
}

// The file the record names, opened for writing when it is still the same file.
FileState OpenFileOf(const Record& record, UniqueFd& file) {
  file = UniqueFd(::open(record.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_dev != record.device || status.st_ino != record.inode) {
    return FileState::Gone;
  }
  return FileState::Changed;
}

struct Examined {
  FileState state = FileState::Gone;
  std::string old;
  UniqueFd file;
};

// Reads the bytes of a copy that start at offset, checked against their size and hash.
std::error_code ReadChecked(int fd, std::size_t offset, std::uint64_t size, std::uint64_t hash,
                            std::string& bytes) {
  if (std::error_code error = ReadAllAt(fd, size, static_cast<off_t>(offset), bytes)) return error;
  if (bytes.size() != size || ContentHash(bytes) != hash) {
    return std::make_error_code(std::errc::io_error);
  }
  return {};
}

std::error_code Examine(const OpenCopy& copy, Examined& examined) {
  const Record& record = copy.record;
  if (std::error_code error =
          ReadChecked(copy.fd.get(), copy.start, record.oldSize, record.oldHash, examined.old)) {
    return error;
  }
  examined.state = OpenFileOf(copy.record, examined.file);
  if (examined.state == FileState::Gone) return {};
  std::string now;
  struct stat status {};
  if (::fstat(examined.file.get(), &status) != 0) return LastError();
  if (std::error_code error =
          ReadAllAt(examined.file.get(), static_cast<std::size_t>(status.st_size), 0, now)) {
    return error;
  }
  std::string content;
  if (std::error_code error = ReadChecked(copy.fd.get(), copy.start + record.oldSize,
                                          record.newSize, record.newHash, content)) {
    return error;
  }
  examined.state = Compare(now, examined.old, content);
  if (copy.kept && examined.state == FileState::Interrupted) examined.state = FileState::Changed;
  return {};
}

std::string CopyPath(const std::string& name) {
  return BackupFolder() + "/" + name;
}

// Settles one leftover copy; true when it is gone afterwards, restored set when the file got its
// old bytes back.
bool Settle(int folder, const OpenCopy& copy, bool evenChanged, bool& restored) {
  restored = false;
  if (copy.start == 0) {
    // Never completed: its file was not touched yet.
    ::unlinkat(folder, copy.name.c_str(), 0);
    return true;
  }
  Examined examined;
  const std::string& path = copy.record.path;
  if (const std::error_code error = Examine(copy, examined)) {
    Notice("the backup copy " + CopyPath(copy.name) + " of " + path + " cannot be read (" +
           error.message() + "); it is left as it is");
    return false;
  }
  switch (examined.state) {
    case FileState::Untouched:
    case FileState::Finished:
      ::unlinkat(folder, copy.name.c_str(), 0);
      return true;
    case FileState::Gone:
      Notice(path + " is no longer the file whose old bytes the backup copy " +
             CopyPath(copy.name) + " holds; the copy is kept");
      return false;
    case FileState::Changed:
      if (!evenChanged) {
        std::string name = copy.name;
        if (!copy.kept) {
          const std::string keptName =
              name.substr(0, name.size() - kSuffix.size()) + std::string(kKeptSuffix);
          if (::renameat(folder, name.c_str(), folder, keptName.c_str()) == 0) name = keptName;
        }
        Notice(path + " changed since a write into it was interrupted; its old bytes are kept in " +
               CopyPath(name));
        return false;
      }
      break;
    case FileState::Interrupted:
      break;
  }
  if (const std::error_code error = WriteBack(examined.file.get(), examined.old)) {
    Notice(path + ": its old bytes could not be put back from " + CopyPath(copy.name) + " (" +
           error.message() + ")");
    return false;
  }
  ::unlinkat(folder, copy.name.c_str(), 0);
  restored = true;
  Notice(path + (examined.state == FileState::Interrupted
                     ? ": a write into it was interrupted; its old bytes are back from its backup "
                       "copy"
                     : ": its old bytes are back from its backup copy"));
  return true;
}

template <typename Each>
std::error_code ForEachLeftover(bool create, Each&& each) {
  UniqueFd folder;
  if (std::error_code error = OpenBackupFolder(create, folder)) {
    return error == std::errc::no_such_file_or_directory ? std::error_code() : error;
  }
  UniqueDir listing(::fdopendir(::dup(folder.get())));
  if (!listing) return LastError();
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing.get())) names.emplace_back(entry->d_name);
  for (const std::string& name : names) {
    OpenCopy copy;
    if (OpenLeftover(folder.get(), name.c_str(), copy)) each(folder.get(), copy);
  }
  return {};
}

// The files whose copies were left: listed once per process (and backup folder), at its first
// rewrite, and joined by the copies this process keeps.
std::mutex pendingMutex;
std::string pendingFolder;
std::set<std::pair<std::uint64_t, std::uint64_t>> pending;

void ListPending() {
  if (const std::string folder = BackupFolder(); folder != pendingFolder) {
    pendingFolder = folder;
    pending.clear();
    ForEachLeftover(false, [](int, const OpenCopy& copy) {
      if (copy.start != 0) pending.insert({copy.record.device, copy.record.inode});
    });
  }
}

}  // namespace

void SetBackupNotices(std::function<void(std::string_view line)> receiver) {
  std::lock_guard lock(noticeMutex);
  noticeReceiver = std::move(receiver);
}

std::error_code ListLeftoverBackups(std::vector<LeftoverBackup>& leftovers) {
  leftovers.clear();
  return ForEachLeftover(false, [&](int, const OpenCopy& copy) {
    if (copy.start == 0) return;
    Examined examined;
    // A copy whose write finished, or never began, is none: the next run removes it unasked.
    if (Examine(copy, examined) || examined.state == FileState::Untouched ||
        examined.state == FileState::Finished) {
      return;
    }
    LeftoverState state = LeftoverState::Interrupted;
    if (examined.state == FileState::Changed) state = LeftoverState::Changed;
    if (examined.state == FileState::Gone) state = LeftoverState::Gone;
    leftovers.push_back({CopyPath(copy.name), copy.record.path, copy.record.oldSize, state});
  });
}

std::size_t RestoreLeftoverBackups(bool evenChanged) {
  std::size_t left = 0;
  const std::error_code error = ForEachLeftover(false, [&](int folder, const OpenCopy& copy) {
    bool restored = false;
    if (!Settle(folder, copy, evenChanged, restored)) ++left;
  });
  // A refused folder has been named already.
  if (error && error != std::errc::operation_not_permitted) {
    Notice("the backup folder " + BackupFolder() + " cannot be read (" + error.message() + ")");
  }
  return left;
}

std::error_code RecoverInterruptedWrite(const struct stat& status) {
  std::lock_guard lock(pendingMutex);
  ListPending();
  const std::pair<std::uint64_t, std::uint64_t> identity{status.st_dev, status.st_ino};
  if (pending.erase(identity) == 0) return {};
  bool anyRestored = false;
  ForEachLeftover(false, [&](int folder, const OpenCopy& copy) {
    if (copy.start == 0 || copy.record.device != identity.first ||
        copy.record.inode != identity.second) {
      return;
    }
    bool restored = false;
    Settle(folder, copy, false, restored);
    anyRestored = anyRestored || restored;
  });
  return anyRestored ? std::make_error_code(std::errc::operation_canceled) : std::error_code();
}

BackupCopy::~BackupCopy() {
  if (!name_.empty() && !kept_) ::unlinkat(folder_.get(), name_.c_str(), 0);
}

std::error_code BackupCopy::Make(const std::string& file, const struct stat& status,
                                 std::string_view old, std::string_view content,
                                 RewriteStep& step) {
  step = RewriteStep::Backup;
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Backup)) {
    return injected;
  }
  if (std::error_code error = OpenBackupFolder(true, folder_)) return error;
  for (int attempt = 0; attempt < 100 && !copy_.valid(); ++attempt) {
    name_ = CopyName(file);
    copy_ = UniqueFd(::openat(folder_.get(), name_.c_str(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!copy_.valid() && errno != EEXIST) break;
  }
  if (!copy_.valid()) {
    const std::error_code error = LastError();
    name_.clear();
    return error;
  }
  // A listing of leftovers that opened it before the lock may have removed it as incomplete.
  struct stat created {};
  if (::flock(copy_.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(copy_.get(), &created) != 0 ||
      created.st_nlink != 1) {
    return std::make_error_code(std::errc::device_or_resource_busy);
  }

  step = RewriteStep::Write;
  Record record;
  record.device = status.st_dev;
  record.inode = status.st_ino;
  record.oldSize = old.size();
  record.oldHash = ContentHash(old);
  record.newSize = content.size();
  record.newHash = ContentHash(content);
  record.path = file;
  if (!file.starts_with('/')) {
    std::error_code ignored;
    record.path = std::filesystem::absolute(file, ignored).string();
  }
  identity_ = {status.st_dev, status.st_ino};
  const std::string head = Encode(record);
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Write)) {
    WriteAllAt(copy_.get(), head, 0);
    WriteAllAt(copy_.get(), old.substr(0, old.size() / 2), static_cast<off_t>(head.size()));
    return injected;
  }
  if (std::error_code error = WriteAllAt(copy_.get(), head, 0);
      error || (error = WriteAllAt(copy_.get(), old, static_cast<off_t>(head.size()))) ||
      (error = WriteAllAt(copy_.get(), content, static_cast<off_t>(head.size() + old.size())))) {
    return error;
  }
  step = RewriteStep::Flush;
  if (const std::error_code injected = fault::RewriteStepFails(RewriteStep::Flush)) {
    return injected;
  }
  if (::fsync(copy_.get()) != 0) return LastError();
  return {};
}

std::error_code BackupCopy::PutBack(int fd, std::string_view old) {
  std::error_code error = fault::RewriteStepFails(RewriteStep::Restore);
  if (!error) error = WriteBack(fd, old);
  if (error) {
    kept_ = true;  // the file may be damaged; its old bytes are in the copy
    std::lock_guard lock(pendingMutex);
    ListPending();
    pending.insert({identity_.first, identity_.second});
  }
  return error;
}

}  // namespace platform
