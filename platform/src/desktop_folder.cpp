// Finding the desktop folder the way the XDG user directories define it.
#include "desktop_folder.h"

#include <cstdlib>
#include <string_view>

#include "home_folder.h"
#include "host_files.h"

namespace platform {
namespace {

// "$HOME/Desktop" or "/abs/path", as user-dirs.dirs writes them.
std::string ExpandHome(std::string_view value, const std::string& home) {
  if (value.substr(0, 5) == "$HOME") return home + std::string(value.substr(5));
  if (!value.empty() && value.front() == '/') return std::string(value);
  // A relative value is taken from the home folder: Desktop with home /home/u gives
  // /home/u/Desktop.
  return home + "/" + std::string(value);
}

// Returns the first non-empty entry of the file; an empty result, from an unreadable file or one
// without the key, sends DesktopFolder on to its default.
std::string FromUserDirsFile(const std::string& home) {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::string path =
      (configHome && *configHome ? std::string(configHome) : home + "/.config") + "/user-dirs.dirs";
  std::string text;
  if (!ReadHostFile(path, text)) return {};
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may lack a newline; then all that is left is removed, which ends the loop.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=";
    // The key must open the line, so commented-out entries are passed over too.
    if (line.substr(0, kKey.size()) != kKey) continue;
    std::string_view value = line.substr(kKey.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (!value.empty()) return ExpandHome(value, home);
  }
  return {};
}

}  // namespace

std::string DesktopFolder() {
  const std::string home = HomeFolder();
  // A variable that is set but empty counts as unset. A usable one wins without the file being
  // read.
  if (const char* fromEnvironment = std::getenv("XDG_DESKTOP_DIR");
      fromEnvironment && *fromEnvironment) {
    return ExpandHome(fromEnvironment, home);
  }
  if (std::string fromFile = FromUserDirsFile(home); !fromFile.empty()) return fromFile;
  return home + "/Desktop";
}

}  // namespace platform
