// Helpers of the library's tests: a private temporary folder and a private error log.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "quill/alloc_fault.h"
#include "quill/errlog_folder.h"

namespace quill::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // A path inside the folder, as the library takes it (host paths pass the drive map unchanged).
  std::string File(std::string_view name) const { return (path_ / name).string(); }

  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// Points the library's log at a temporary folder for the duration of a test and reads it back;
// also clears any allocation fault a test left behind.
class LogTest : public ::testing::Test {
 protected:
  LogTest() { fault::SetErrLogFolder(logFolder_.Path().string() + "/"); }
  ~LogTest() override {
    fault::ClearAllocationFaults();
    fault::SetErrLogFolder({});
  }

  void ResetLog() const { std::filesystem::remove(logFolder_.Path() / "QuillErr.log"); }

  std::string LogBytes() const { return logFolder_.Read("QuillErr.log"); }

  // The messages of the logged lines, without the date and time in front.
  std::vector<std::string> LoggedMessages() const {
    std::vector<std::string> messages;
    const std::string log = LogBytes();
    std::size_t start = 0;
    while (start < log.size()) {
      std::size_t end = log.find("\r\n", start);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(start, end - start);
      messages.push_back(line.size() > 22 ? line.substr(22) : line);
      start = end + 2;
    }
    return messages;
  }

  TempFolder logFolder_;
};

}  // namespace quill::test
