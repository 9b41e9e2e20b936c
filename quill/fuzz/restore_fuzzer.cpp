// libFuzzer target: Restore of any bytes, then a round trip of whatever it kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "quill/errlog_folder.h"
#include "quill/string_array.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Malformed stores are logged; keep the log out of the build tree.
  quill::fault::SetErrLogFolder("/tmp/");
  quill::Ref<quill::StringArrayI> array = quill::CreateStringArray();
  array->Restore(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string stored = array->Store();
  quill::Ref<quill::StringArrayI> copy = quill::CreateStringArray();
  copy->Restore(stored);
  if (copy->Store() != stored) std::abort();
  return 0;
}
