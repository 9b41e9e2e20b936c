// Helpers of the StringListC tests and its users': a list's values, a list made of values, and a
// temporary folder seen as drive T:.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "quill/stored_form.h"
#include "quill/string_list.h"
#include "test_support.h"
#include "workbench_testing/scoped_env.h"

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
  // The host path of a path under the root, given with "/" separators.
  std::filesystem::path Host(std::string_view relative) const { return folder_.Path(relative); }

 private:
  TempTree folder_{"quill-drive"};
  workbench::testing::ScopedDrives drives_{"T=" + folder_.Root()};
};

}  // namespace quill::test
