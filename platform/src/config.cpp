// The per-user configuration and data folders.
#include "platform/config.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "home_folder.h"

namespace platform {
namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::string HomeFolder() {
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

std::string ConfigFolder() {
  if (std::string dir = EnvOrEmpty("WORKBENCH_CONFIG_DIR"); !dir.empty()) return dir;
  if (std::string xdg = EnvOrEmpty("XDG_CONFIG_HOME"); !xdg.empty()) return xdg + "/workbench";
  return HomeFolder() + "/.config/workbench";
}

std::string DataHomeFolder() {
  std::string data = EnvOrEmpty("XDG_DATA_HOME");
  return data.empty() ? HomeFolder() + "/.local/share" : data;
}

namespace {

// A folder of the per-user data folder, created when missing.
std::string DataFolder(std::string_view name) {
  std::string folder = DataHomeFolder() + "/workbench/" + std::string(name);
  std::error_code ignored;  // a folder that cannot be made shows up as failed writes later
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace

std::string DefaultCDriveFolder() {
  return DataFolder("C");
}

std::string BackupFolder() {
  return DataHomeFolder() + "/workbench/backup";
}

}  // namespace platform
