// The per-user configuration and data folders.
#include "platform/config.h"

#include <pwd.h>
#include <sys/stat.h>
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

namespace {

std::string DataFolderPath(std::string_view name) {
  std::string data = EnvOrEmpty("XDG_DATA_HOME");
  if (data.empty()) data = HomeFolder() + "/.local/share";
  return data + "/workbench/" + std::string(name);
}

// A folder of the per-user data folder, created when missing.
std::string DataFolder(std::string_view name) {
  std::string folder = DataFolderPath(name);
  std::error_code ignored;  // a folder that cannot be made shows up as failed writes later
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

}  // namespace

std::string DefaultCDriveFolder() {
  return DataFolder("C");
}

std::string BackupFolderPath() {
  return DataFolderPath("backup");
}

std::string BackupFolder() {
  std::string folder = DataFolder("backup");
  // The copies hold other files' bytes, which other users must not read here.
  ::chmod(folder.c_str(), 0700);
  return folder;
}

}  // namespace platform
