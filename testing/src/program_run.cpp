// RunProgram: fork, exec with pipes for both outputs, wait.
#include "workbench_testing/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace workbench::testing {
namespace {

// Both ends of a pipe, closed when it goes.
struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int ends[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program. The copies that
    // dup2 makes on stdout and stderr don't carry the flag, so those two stay open there.
    if (::pipe2(ends, O_CLOEXEC) == 0) {
      read = ends[0];
      write = ends[1];
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  // pipe2 gives both ends or neither, so looking at one is enough.
  bool valid() const { return read != -1; }
  void CloseRead() {
    if (read != -1) ::close(read);
    // -1 marks the end as closed, so the destructor can't close the same number again after the
    // system has given it to another file.
    read = -1;
  }
  void CloseWrite() {
    if (write != -1) ::close(write);
    write = -1;
  }
};

// In the child: only async-signal-safe calls until exec.
[[noreturn]] void StartChild(const std::string& program, std::vector<char*>& argv,
                             std::vector<char*>& envp, const RunOptions& options, const Pipe& out,
                             const Pipe& err) {
  ::dup2(out.write, STDOUT_FILENO);
  ::dup2(err.write, STDERR_FILENO);
  // A program that reads its input meets the end of file at once instead of waiting on the test's
  // terminal.
  const int nothing = ::open("/dev/null", O_RDONLY);
  if (nothing != -1) ::dup2(nothing, STDIN_FILENO);
  // The folder changes before execve, so a relative program path is looked up from workingFolder.
  if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0) ::_exit(127);
  ::execve(program.c_str(), argv.data(), envp.data());
  ::_exit(127);
}

// Reads both pipes to their ends, whichever has something, so that neither fills up and stalls.
void ReadBoth(Pipe& out, Pipe& err, ProgramRun& run) {
  char buffer[4096];
  while (out.read != -1 || err.read != -1) {
    // poll skips an entry whose descriptor is negative, so a pipe that is already closed can keep
    // its place in the array.
    pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not just POLLIN: when the writer has gone and nothing is left, poll may
      // report only POLLHUP, and the read of 0 bytes below is what closes the pipe and lets the
      // loop end.
      if (fds[i].fd == -1 || fds[i].revents == 0) continue;
      Pipe& pipe = i == 0 ? out : err;
      const ssize_t got = ::read(pipe.read, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        pipe.CloseRead();
      }
    }
  }
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunOptions& options) {
  ProgramRun run;
  Pipe out;
  Pipe err;
  if (!out.valid() || !err.valid()) return run;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here until the fork. Both
  // arrays are built before it because allocating memory in the child isn't async-signal-safe.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The program's environment: the test's own, with the settings of the run in place.
  std::vector<std::pair<std::string, std::string>> settings{{"WORKBENCH_BATCH", "1"}};
  settings.insert(settings.end(), options.environment.begin(), options.environment.end());
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const std::string_view name = variable.substr(0, variable.find('='));
    bool replaced = false;
    // Names are compared whole: with a setting for PATH, the inherited PATH=/bin is dropped but
    // PATHEXT=x is kept.
    for (const auto& setting : settings) replaced = replaced || setting.first == name;
    if (!replaced) variables.emplace_back(variable);
  }
  for (const auto& [name, value] : settings) variables.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) StartChild(program, argv, envp, options, out, err);
  if (child < 0) return run;

  // The parent must give up its write ends before reading. While it held them, the pipes would
  // never reach their end and ReadBoth would wait forever.
  out.CloseWrite();
  err.CloseWrite();
  ReadBoth(out, err, run);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < out.size();) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    lines.push_back(out.substr(start, end - start));
    // Steps over the "\n", so "a\n\nb\n" gives "a", "" and "b": an empty line in the middle is
    // kept, and the loop stops when start reaches the size.
    start = end + 1;
  }
  return lines;
}

}  // namespace workbench::testing
