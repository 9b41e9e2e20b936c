// libFuzzer target: StringListC restores any bytes without reading past them or looping on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quill/errlog_folder.h"
#include "quill/string_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Malformed stores are logged; keep the log out of the build tree.
  quill::fault::SetErrLogFolder("/tmp/");
  quill::Ref<quill::StringListI> list = quill::CreateStringList();
  list->Restore(std::string_view(reinterpret_cast<const char*>(data), size));
  // Every value takes at least its four length bytes.
  if (static_cast<std::size_t>(list->Count()) > size / 4) std::abort();
  // Whatever was restored stores and restores again unchanged.
  const std::string stored = list->Store();
  quill::Ref<quill::StringListI> copy = quill::CreateStringList();
  copy->Restore(stored);
  if (copy->Store() != stored) std::abort();
  return 0;
}
