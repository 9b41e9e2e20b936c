// Fuzz target: the INI reader on any text. The first line names the section asked for; the rest
// is the file. Every entry listed must be found with its value, writing the text out and reading
// it again changes nothing, and a removed section is gone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "first_line.h"
#include "ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [section, text] =
      SplitFirstLine(std::string_view(reinterpret_cast<const char*>(data), size));

  platform::IniDocument document(text);
  for (const auto& [key, value] : document.Entries(section)) {
    if (document.Find(section, key) != value) std::abort();
  }
  const std::string written = document.Text();
  if (platform::IniDocument(written).Text() != written) std::abort();
  if (document.RemoveSection(section) && !document.Entries(section).empty()) std::abort();
  return 0;
}
