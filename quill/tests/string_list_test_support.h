// Test helpers for StringListC and its users: the log's messages, a list's values, a temp drive.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/lines.h"
#include "quill/alloc_fault.h"
#include "quill/errlog.h"
#include "quill/stored_form.h"
#include "quill/string_list.h"

namespace quill::testing {

// The messages of the log lines written since the last ClearLog, without their time stamps.
inline std::vector<std::string> LoggedMessages() {
  std::string bytes;
  if (!platform::ReadWholeFile(ErrLogPath(), bytes)) return {};
  std::vector<std::string> messages;
  constexpr std::size_t kStamp = std::string_view("07-04-2025, 09:15:02, ").size();
  for (std::string& line : platform::SplitTextLines(bytes)) {
    messages.push_back(line.size() >= kStamp ? line.substr(kStamp) : line);
  }
  return messages;
}

inline void ClearLog() {
  platform::DeleteFile(ErrLogPath());
}

// The values of a list, first to last, read without moving its cursor.
inline std::vector<std::string> Values(StringListI& list) {
  std::vector<std::string> values;
  const std::string packed = list.Store();
  StoredFormReader reader(packed);
  std::int32_t count = 0;
  std::string_view value;
  if (!reader.ReadCount(count)) return values;
  while (reader.ReadText(value)) values.emplace_back(value);
  return values;
}

inline Ref<StringListI> ListOf(std::initializer_list<std::string_view> values) {
  Ref<StringListI> list = NewStringList();
  for (std::string_view value : values) list->Add(value);
  return list;
}

// Every test starts with an empty log and no pending allocation faults.
class StringListTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearLog(); }
  void TearDown() override { fault::ClearAllocationFaults(); }
};

// A fresh host folder seen as drive T:, removed afterwards.
class TempDrive {
 public:
  TempDrive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-list-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    ::setenv("WORKBENCH_DRIVES", ("T=" + root_.string()).c_str(), 1);
    platform::ReloadDriveMap();
  }
  ~TempDrive() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  // The host path of a path under the root, given with "/" separators.
  std::filesystem::path Host(std::string_view relative) const { return root_ / relative; }

 private:
  std::filesystem::path root_;
};

}  // namespace quill::testing
