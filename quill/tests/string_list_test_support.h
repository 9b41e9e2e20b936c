// Helpers of the StringListC tests and its users': a list's values, a list made of values, and a
// temporary folder seen as drive T:.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "quill/stored_form.h"
#include "quill/string_list.h"
#include "test_support.h"

namespace quill::test {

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
  Ref<StringListI> list = CreateStringList();
  for (std::string_view value : values) list->Add(value);
  return list;
}

// A temporary folder mapped as drive T:, so that tests use the Windows paths the library's users
// give it ("T:\src\a.bas").
class TempDrive {
 public:
  TempDrive() {
    ::setenv("WORKBENCH_DRIVES", ("T=" + folder_.Path().string()).c_str(), 1);
    platform::ReloadDriveMap();
  }
  ~TempDrive() {
    ::unsetenv("WORKBENCH_DRIVES");
    platform::ReloadDriveMap();
  }
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  // The host path of a path under the root, given with "/" separators.
  std::filesystem::path Host(std::string_view relative) const { return folder_.Path() / relative; }

 private:
  TempFolder folder_;
};

}  // namespace quill::test
