// Helpers of the library's tests: a private error log in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "quill/alloc_fault.h"
#include "quill/errlog_folder.h"
#include "workbench_testing/temp_tree.h"

namespace quill::test {

using workbench::testing::TempTree;

// Points the library's log at a temporary folder for the duration of a test and reads it back;
// also clears any allocation fault a test left behind.
class LogTest : public ::testing::Test {
 protected:
  LogTest() { fault::SetErrLogFolder(logFolder_.Root() + "/"); }
  ~LogTest() override {
    fault::ClearAllocationFaults();
    fault::SetErrLogFolder({});
  }

  void ResetLog() const { std::filesystem::remove(logFolder_.Path("QuillErr.log")); }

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

  TempTree logFolder_{"quill-log"};
};

}  // namespace quill::test
