// ErrLog: the one writer of "QuillErr.log".
#include "quill/errlog.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/process.h"
#include "quill/errlog_folder.h"

namespace quill {
namespace {

// A line is added only while the log is shorter than this; the line crossing it is still whole.
constexpr std::int64_t kLogCap = 16000;

std::uint64_t errorsReported = 0;
std::string lastErrorReported;
std::string logFolderOverride;

std::string Stamp() {
  const platform::LocalTime now = platform::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d, %02d:%02d:%02d, ", now.month, now.day,
                now.year, now.hour, now.minute, now.second);
  return stamp;
}

}  // namespace

std::string ErrLogPath() {
  return (logFolderOverride.empty() ? platform::ExecutableFolder() : logFolderOverride) +
         "QuillErr.log";
}

std::uint64_t ErrorsReported() {
  return errorsReported;
}

std::string LastErrorReported() {
  return lastErrorReported;
}

void ErrLog(std::string_view message) {
  ++errorsReported;
  lastErrorReported = message;
  const std::string path = ErrLogPath();
  if (platform::FileLength(path) < kLogCap) {
    std::string line = Stamp();
    line.append(message);
    line.append("\r\n");
    platform::AppendToFile(path, line);  // a log that cannot be written is skipped
  }
}

void ErrLog(std::string_view className, std::string_view operation, std::string_view errorText) {
  std::string message;
  message.reserve(className.size() + operation.size() + errorText.size() + 2);
  message.append(className).append(":").append(operation).append(":").append(errorText);
  ErrLog(message);
}

namespace fault {

void SetErrLogFolder(std::string_view folder) {
  logFolderOverride = folder;
}

}  // namespace fault
}  // namespace quill
