// Loading the drive map from the environment, the config file or the defaults.
#include "drive_map.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "blanks.h"
#include "ini_document.h"
#include "platform/config.h"
#include "platform/drives.h"

namespace platform {
namespace {

// Builds the table of host roots by drive letter and shares one read-only copy of it. Entries from
// the environment list and from the config file both pass through SetRoot, which trims, checks and
// normalizes them. CurrentDriveMap loads the table on first use; ReloadDriveMap swaps in a new
// one, while holders of the earlier pointer keep theirs unchanged.
int DriveIndex(std::string_view letter) {
  if (letter.size() != 1) return -1;
  const char c = letter[0];
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a';
  return -1;
}

// Absolute, lexically normal, no trailing "/".
std::string NormalRoot(std::string_view folder) {
  std::filesystem::path path{std::string(folder)};
  if (path.is_relative()) {
    std::error_code ignored;
    path = std::filesystem::current_path(ignored) / path;
  }
  std::string root = path.lexically_normal().string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// Returns false and leaves the map alone for an unusable entry; a repeated letter overwrites the
// earlier root.
bool SetRoot(DriveMap& map, std::string_view letter, std::string_view folder) {
  const int index = DriveIndex(TrimBlanks(letter));
  folder = TrimBlanks(folder);
  if (index < 0 || folder.empty()) return false;
  map.roots[static_cast<std::size_t>(index)] = NormalRoot(folder);
  return true;
}

DriveMap LoadDriveMap() {
  if (const char* list = std::getenv("WORKBENCH_DRIVES"); list && *list) {
    return ParseDriveList(list);
  }
  DriveMap map;
  IniDocument config;
  bool configured = false;
  if (LoadIniFile(ConfigFolder() + "/workbench.ini", config)) {
    for (const auto& [letter, folder] : config.Entries("drives")) {
      // SetRoot stands on the left so that it runs for every entry; the other way round, the short
      // circuit would skip all entries after the first good one.
      configured = SetRoot(map, letter, folder) || configured;
    }
  }
  if (!configured) {
    map.roots['C' - 'A'] = NormalRoot(DefaultCDriveFolder());
    map.roots['Z' - 'A'] = "/";
  }
  return map;
}

// Guards the pointer loadedMap; the map behind it is const and is read without the lock.
std::mutex mapMutex;
std::shared_ptr<const DriveMap> loadedMap;

}  // namespace

DriveMap ParseDriveList(std::string_view list) {
  DriveMap map;
  while (!list.empty()) {
    const std::size_t end = list.find(';');
    const std::string_view entry = list.substr(0, end);
    const std::size_t equals = entry.find('=');
    if (equals != std::string_view::npos) {
      SetRoot(map, entry.substr(0, equals), entry.substr(equals + 1));
    }
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return map;
}

std::shared_ptr<const DriveMap> CurrentDriveMap() {
  std::lock_guard lock(mapMutex);
  if (!loadedMap) loadedMap = std::make_shared<const DriveMap>(LoadDriveMap());
  return loadedMap;
}

void ReloadDriveMap() {
  // Loaded before locking, so callers of CurrentDriveMap do not wait for the file read.
  auto fresh = std::make_shared<const DriveMap>(LoadDriveMap());
  std::lock_guard lock(mapMutex);
  loadedMap = std::move(fresh);
}

}  // namespace platform
