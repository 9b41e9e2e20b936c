// LibErrLog: the one writer of "Vetch.log".
#include "vetch/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/files.h"
#include "platform/process.h"
#include "vetch/busy.h"
#include "vetch/testing.h"

namespace vetch {
namespace {

// Guards redirectedFolder, a string that cannot be read while another thread assigns it. The
// withProgramPath switch is atomic and needs no lock.
std::mutex folderMutex;
std::string redirectedFolder;  // set only by tests
std::atomic<bool> withProgramPath{false};

std::string Stamp() {
  const platform::LocalTime t = platform::Now();
  // The stamp takes 20 characters and a terminator, month before day: month 3 and day 7 start it
  // with "03-07-".
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d, %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace

std::string LibErrLogPath() {
  std::string folder;
  {
    // The folder is copied under the lock, which is released before the platform is asked for the
    // program's folder.
    std::lock_guard lock(folderMutex);
    folder = redirectedFolder;
  }
  if (folder.empty()) folder = platform::ExecutableFolder();
  return folder + std::string(kLogFileName);
}

void LibErrLog(std::string_view name, std::int32_t code) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  // The size is tested before the append, so the last line accepted may carry the file past
  // kLogSizeLimit; after that, new lines are dropped.
  const std::string path = LibErrLogPath();
  // A missing file reads as length -1 and is created by the append.
  if (platform::FileLength(path) >= kLogSizeLimit) return;
  // With the program path off, a line reads stamp, comma, space, then name:code and a line end.
  std::string line = Stamp();
  line += ", ";
  if (withProgramPath) {
    line += platform::ExecutablePath();
    line += ", ";
  }
  line += name;
  line += ':';
  line += std::to_string(code);
  line += "\r\n";
  platform::AppendToFile(path, line);
}

void LibErrLogWithProgramPath(bool on) {
  withProgramPath = on;
}

namespace testing {

void SetLogFolder(std::string_view folder) {
  std::lock_guard lock(folderMutex);
  redirectedFolder = folder;
  // LibErrLogPath joins folder and file name without a separator, so one is added here. An empty
  // folder stays empty, which selects the program's folder again.
  if (!redirectedFolder.empty() && redirectedFolder.back() != '\\' &&
      redirectedFolder.back() != '/')
    redirectedFolder += '\\';
}

}  // namespace testing
}  // namespace vetch
