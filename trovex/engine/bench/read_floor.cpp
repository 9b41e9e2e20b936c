// The read floor of the search benchmark: lists the files a recursive search lists and reads each
// whole on N threads, and nothing else, so the time a search may not go below is measured on the
// same machine in the same run.
//
// Usage: trovex_read_floor TREE PATTERN THREADS    (PATTERN as fnmatch takes it, e.g. "*.h")
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Folder {
  int fd;
  explicit Folder(int descriptor) : fd(descriptor) {}
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() { ::close(fd); }
};

struct File {
  std::shared_ptr<const Folder> folder;
  std::string name;
};

class Readers {
 public:
  explicit Readers(unsigned count) {
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
  }
  ~Readers() { Finish(); }
  // Reads what is queued to the end; the bytes read in all.
  std::size_t Finish() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    waiting_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    return bytes_;
  }
  void Add(File file) {
    {
      std::lock_guard lock(mutex_);
      files_.push_back(std::move(file));
    }
    waiting_.notify_one();
  }

 private:
  void Run() {
    std::string buffer;
    std::size_t total = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      waiting_.wait(lock, [this] { return closing_ || !files_.empty(); });
      if (files_.empty()) break;
      File file = std::move(files_.front());
      files_.pop_front();
      lock.unlock();
      const int fd = ::openat(file.folder->fd, file.name.c_str(), O_RDONLY | O_CLOEXEC);
      struct stat status {};
      if (fd >= 0 && ::fstat(fd, &status) == 0) {
        buffer.resize(static_cast<std::size_t>(status.st_size) + 1);
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got > 0) total += static_cast<std::size_t>(got);
      }
      if (fd >= 0) ::close(fd);
      lock.lock();
    }
    bytes_ += total;
  }

  std::mutex mutex_;
  std::condition_variable waiting_;
  std::deque<File> files_;
  bool closing_ = false;
  std::size_t bytes_ = 0;
  std::vector<std::thread> threads_;
};

std::size_t Walk(const std::shared_ptr<const Folder>& folder, const char* pattern,
                 Readers& readers) {
  DIR* dir = ::fdopendir(::openat(folder->fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir == nullptr) return 0;
  std::size_t files = 0;
  std::vector<std::string> subfolders;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;  // hidden entries, "." and ".." are not searched
    if (entry->d_type == DT_DIR) {
      subfolders.emplace_back(entry->d_name);
    } else if ((entry->d_type == DT_REG || entry->d_type == DT_LNK) &&
               ::fnmatch(pattern, entry->d_name, 0) == 0) {
      readers.Add({folder, entry->d_name});
      ++files;
    }
  }
  ::closedir(dir);
  for (const std::string& name : subfolders) {
    const int fd = ::openat(folder->fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd >= 0) files += Walk(std::make_shared<const Folder>(fd), pattern, readers);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s TREE PATTERN THREADS\n", argv[0]);
    return 2;
  }
  const int root = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    std::perror(argv[1]);
    return 2;
  }
  const auto threads = static_cast<unsigned>(std::max(1, std::atoi(argv[3])));
  Readers readers(threads);
  const std::size_t files = Walk(std::make_shared<const Folder>(root), argv[2], readers);
  const std::size_t bytes = readers.Finish();
  std::printf("%zu files, %zu bytes\n", files, bytes);
  return 0;
}
