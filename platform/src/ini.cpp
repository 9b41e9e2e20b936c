// ReadProfileString: one value of an INI file.
#include "platform/ini.h"

#include "ini_document.h"
#include "platform/drives.h"

namespace platform {
namespace {

// Looks a value up by parsing the whole file anew on each call; the result has at most bufferSize
// - 1 bytes, so size 4 cuts "abcdef" to "abc".
std::string CutToBuffer(std::string_view text, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  return std::string(text.substr(0, bufferSize - 1));
}

}  // namespace

std::string ReadProfileString(std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize,
                              std::string_view iniPath) {
  IniDocument document;
  if (!LoadIniFile(ToHostPath(iniPath), document)) return CutToBuffer(fallback, bufferSize);
  const std::optional<std::string> value = document.Find(section, key);
  // A key that is there with an empty value gives the empty string, not the fallback.
  return CutToBuffer(value ? std::string_view(*value) : fallback, bufferSize);
}

}  // namespace platform
