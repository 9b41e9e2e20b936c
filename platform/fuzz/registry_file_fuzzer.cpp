// Fuzz target: reading a registry export of any bytes, in UTF-16 or not. The first line names the
// key and value asked for ("key|value"); the rest is the file. Nothing may read outside the
// bytes, and a value found once is found again in the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "first_line.h"
#include "registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [query, file] =
      SplitFirstLine(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::size_t bar = query.find('|');
  const std::string_view key = query.substr(0, bar);
  const std::string_view name = bar == std::string_view::npos ? "" : query.substr(bar + 1);

  const std::string text = platform::RegistryTextAsUtf8(file);
  for (const char* root : {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKCU"}) {
    std::string value;
    if (!platform::FindRegistryString(text, root, key, name, value)) continue;
    std::string again;
    if (!platform::FindRegistryString(text, root, key, name, again) || again != value) {
      std::abort();
    }
  }
  return 0;
}
