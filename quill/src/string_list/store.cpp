// StringListC: the packed form, in a byte string and in a file.
#include "string_list/string_list_c.h"

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "quill/error_texts.h"
#include "quill/stored_form.h"
#include "string_list/file_checks.h"

namespace quill {

std::string StringListC::Store() {
  StoredFormWriter writer(count_, TotalLength());
  for (const StringListNode* node = first_; node != nullptr; node = node->next) {
    writer.Add(ItemView(node->value));
  }
  return writer.Take();
}

// Data whose count or lengths say more than it holds is read up to the first value that is not
// whole; the values before it stay in the list.
void StringListC::Restore(std::string_view packed) {
  Clear();
  if (packed.empty()) return;
  StoredFormReader reader(packed);
  std::int32_t count = 0;
  if (!reader.ReadCount(count)) {
    LogError("Restore", kInvalidCount);
    return;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    std::string_view value;
    if (!reader.ReadText(value)) {
      LogError("Restore", kInvalidCount);
      return;
    }
    Add(value);
  }
}

void StringListC::FileStore(std::string_view path) {
  if (!platform::WriteWholeFile(path, Store())) LogError("FileStore", kFileErr);
}

void StringListC::FileRestore(std::string_view path) {
  if (!NamesExistingFile(path)) {
    LogError("FileRestore", kInvalidFile);
    return;
  }
  std::string packed;
  if (!platform::ReadWholeFile(path, packed)) {
    LogError("FileRestore", kFileErr);
    return;
  }
  Restore(packed);
}

}  // namespace quill
