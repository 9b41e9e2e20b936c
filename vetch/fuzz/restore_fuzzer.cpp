// libFuzzer target: restoring any byte string stays inside it, ends, and stores back consistently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vetch/sslst.h"
#include "vetch/testing.h"

// Restores arbitrary bytes into a list, then stores and restores that list once more and aborts if
// the two stored forms differ.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quietLog = [] {
    vetch::testing::SetLogFolder("/nonexistent-vetch-fuzz-log/");
    return true;
  }();
  (void)quietLog;
  vetch::Handle list = vetch::SsLstNew();
  vetch::Handle again = vetch::SsLstNew();
  vetch::SsLstRestore(list, std::string_view(reinterpret_cast<const char*>(data), size));
  // Each entry takes at least its four length bytes, so 12 input bytes can never yield more than 3
  // entries.
  if (static_cast<std::size_t>(vetch::SsLstCount(list)) > size / 4) std::abort();
  vetch::SsLstRestore(again, vetch::SsLstStore(list));
  if (vetch::SsLstStore(again) != vetch::SsLstStore(list)) std::abort();
  vetch::SsLstFree(again);
  vetch::SsLstFree(list);
  return 0;
}
