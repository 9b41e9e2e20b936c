// StringArrayC: the stored form in a byte string and in a file.
#include <algorithm>

#include "platform/files.h"
#include "quill/errlog.h"
#include "quill/error_texts.h"
#include "quill/stored_form.h"
#include "string_array/string_array_c.h"

namespace quill {

std::string StringArrayC::Store() {
  std::size_t total = 0;
  for (std::int32_t i = 0; i < count_; ++i) total += static_cast<std::size_t>(items_[i].length);
  StoredFormWriter writer(count_, total);
  for (std::int32_t i = 0; i < count_; ++i) writer.Add(ItemView(items_[i]));
  return writer.Take();
}

void StringArrayC::Restore(std::string_view bytes) {
  Clear();
  if (bytes.empty()) return;
  StoredFormReader reader(bytes);
  std::int32_t announced = 0;
  if (!reader.ReadCount(announced)) {
    Log("Restore", kInvalidCount);
    return;
  }
  if (announced <= 0) {
    ReDim(announced);  // a negative count is logged there; 0 leaves the array empty
    return;
  }
  // Every element takes at least its four length bytes: a larger count cannot be in the data,
  // and believing it would only allocate a table for elements that are not there.
  const auto fits = static_cast<std::int32_t>(
      std::min<std::size_t>(static_cast<std::size_t>(announced), (bytes.size() - 4) / 4));
  bool malformed = fits < announced;
  ReDim(fits);
  if (count_ != fits) return;
  std::int32_t restored = 0;
  for (; restored < fits; ++restored) {
    std::string_view text;
    if (!reader.ReadText(text)) {
      malformed = true;
      break;
    }
    if (text.empty()) continue;
    Set(restored, text);
    // A block that could not be allocated (logged) ends the restore; the count stays, and the
    // elements after it stay empty.
    if (items_[restored].length == 0) return;
  }
  // Data shorter than it announces keeps the elements read in full and nothing after them.
  if (restored < count_) ReDim(restored);
  if (malformed) Log("Restore", kInvalidCount);
}

void StringArrayC::FileStore(std::string_view path) {
  // Written through a temporary file, so a failed store never leaves the old file half written.
  if (!platform::WriteWholeFile(path, Store())) Log("FileStore", kFileErr);
}

void StringArrayC::FileRestore(std::string_view path) {
  if (!platform::FileExists(path)) {
    Log("FileRestore", kInvalidFile);
    return;
  }
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) {
    Log("FileRestore", kFileErr);
    return;
  }
  Restore(bytes);
}

}  // namespace quill
