// RunAndWait and StartDetached: starting programs without a shell.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "command_line.h"
#include "platform/process.h"
#include "program_start.h"

// Starts programs directly from an argument vector, with no shell in between. Both entry points
// have ProgramArguments build argv and hand it to Spawn, then part: one blocks in WaitForExit for
// the exit code, the other leaves that wait to a background thread. Children get this process's
// environment through environ.
extern char** environ;

namespace platform {
namespace {

// posix_spawn wants writable C strings; these point into argv, which outlives the call.
std::vector<char*> CStrings(std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (std::string& argument : argv) pointers.push_back(argument.data());
  // posix_spawn finds the end of the vector by this null; the extra slot reserved above is for it.
  pointers.push_back(nullptr);
  return pointers;
}

class SpawnAttributes {
 public:
  explicit SpawnAttributes(short flags) {
    ::posix_spawnattr_init(&attributes_);
    ::posix_spawnattr_setflags(&attributes_, flags);
  }
  // A copy would have the same attributes destroyed twice.
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

bool Spawn(std::vector<std::string>& argv, short flags, pid_t& pid) {
  std::vector<char*> pointers = CStrings(argv);
  const SpawnAttributes attributes(flags);
  return ::posix_spawn(&pid, pointers[0], nullptr, attributes.get(), pointers.data(), environ) == 0;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A wait interrupted by a signal says nothing about the child, so it is begun again.
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // As shells report it: a child killed by SIGKILL (9) gives 137, the same as one that exits with
  // 137 itself.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

int RunAndWait(std::string_view commandLine) {
  std::vector<std::string> words = SplitCommandLine(commandLine);
  // The code below takes the first word as the program, so there must be one.
  if (words.empty()) return -1;
  const std::vector<std::string> arguments(words.begin() + 1, words.end());
  std::vector<std::string> argv;
  pid_t pid = 0;
  if (!ProgramArguments(words.front(), arguments, argv) || !Spawn(argv, 0, pid)) return -1;
  return WaitForExit(pid);
}

bool StartDetached(std::string_view program, std::string_view parameters) {
  std::vector<std::string> argv;
  pid_t pid = 0;
  // POSIX_SPAWN_SETSID puts the child in a session of its own, away from this process's terminal.
  if (!ProgramArguments(program, SplitArguments(parameters), argv) ||
      !Spawn(argv, POSIX_SPAWN_SETSID, pid)) {
    return false;
  }
  // Nobody waits for a detached program, so a thread of its own reaps it when it ends.
  std::thread([pid] { WaitForExit(pid); }).detach();
  return true;
}

}  // namespace platform
