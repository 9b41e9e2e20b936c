// ExitStatusInChild, LimitAddressSpace and MappedBytes.
#include "workbench_testing/memory_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace workbench::testing {

// The child leaves through _exit, so the exit handlers and buffered output it inherited from the
// test program are not run or written a second time. A child ended by signal 9 gives 128 + 9 =
// 137.
int ExitStatusInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void LimitAddressSpace(std::uint64_t bytes) {
  const rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_AS, &limit);
}

std::uint64_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  // The first number in statm counts pages, not bytes: 1000 pages of 4096 bytes give 4096000.
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace workbench::testing
