// libFuzzer target: StringListC restores any bytes without reading past them or looping on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "quill/string_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static quill::Ref<quill::StringListI> list = quill::NewStringList();
  list->Restore(std::string_view(reinterpret_cast<const char*>(data), size));
  // Every value needs at least its four-byte length.
  if (static_cast<std::size_t>(list->Count()) > size / 4) std::abort();
  // Whatever was restored stores and restores again unchanged.
  const std::string stored = list->Store();
  list->Restore(stored);
  if (list->Store() != stored) std::abort();
  return 0;
}
