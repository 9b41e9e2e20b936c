// Host executables and the configured launcher for other program files.
#include "program_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ini_document.h"
#include "platform/config.h"
#include "platform/drives.h"
#include "unique_fd.h"

namespace platform {
namespace {

// Decides what the host executes for a program file. ProgramArguments requires a regular file; one
// that IsHostExecutable accepts runs as itself, any other is handed to the launcher from the ini
// file. The test wants an execute bit and a known file head, so a Windows program with execute
// bits set still goes to the launcher.
bool IsHostExecutable(const std::string& hostPath) {
  struct stat status {};
  if (::stat(hostPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      (status.st_mode & 0111) == 0) {
    return false;
  }
  UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC));
  char magic[4] = {};
  // Two bytes are enough for "#!"; the rest of magic stays zero, so a shorter read cannot pass for
  // ELF.
  if (!fd.valid() || ::read(fd.get(), magic, sizeof magic) < 2) return false;
  const std::string_view head(magic, sizeof magic);
  return head ==
             "\x7f"
             "ELF" ||
         head.substr(0, 2) == "#!";
}

bool IsFile(const std::string& hostPath) {
  struct stat status {};
  return ::stat(hostPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string ConfiguredLauncher() {
  IniDocument config;
  LoadIniFile(ConfigFolder() + "/workbench.ini", config);
  return ToHostPath(config.Find("launcher", "windows").value_or(std::string()));
}

}  // namespace

bool ProgramArguments(std::string_view program, const std::vector<std::string>& arguments,
                      std::vector<std::string>& argv) {
  const std::string host = ToHostPath(program);
  argv.clear();
  if (host.empty() || !IsFile(host)) return false;
  if (IsHostExecutable(host)) {
    argv.push_back(host);
  } else {
    const std::string launcher = ConfiguredLauncher();
    // The launcher must pass the same test itself, so one launcher never leads to another.
    if (launcher.empty() || !IsHostExecutable(launcher)) return false;
    argv.push_back(launcher);
    argv.push_back(host);
  }
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return true;
}

}  // namespace platform
