// ReadViewerFile: ReadFileText with retries.
#include "read_viewer_file.h"

#include <platform/process.h>

namespace trovex::viewer {

// Retries a failed read after a pause, at most ten pauses or about 100 ms of sleep, and then
// returns a fresh partial text instead of whatever the failed attempts left.
FileText ReadViewerFile(std::string_view path) {
  FileText file;
  for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
    if (ReadFileText(path, file)) return file;
    if (attempt < kReadAttempts) platform::SleepMilliseconds(kReadRetryPauseMs);
  }
  FileText unread;
  unread.partial = true;
  return unread;
}

}  // namespace trovex::viewer
