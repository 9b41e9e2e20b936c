// Running a program as a user runs it from a script: the real binary, in batch mode, with its
// output and exit code captured.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace workbench::testing {

struct ProgramRun {
  int exitCode = -1;  // -1 when the program could not be started or did not exit normally
  std::string out;
  std::string err;
};

struct RunOptions {
  // Set in the program's environment, besides WORKBENCH_BATCH=1.
  std::vector<std::pair<std::string, std::string>> environment;
  // The program's current folder; empty for the test's own.
  std::string workingFolder;
};

// Runs program with the arguments (passed as they are, no shell) and waits for it.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const RunOptions& options = {});

// The output split at "\n", without the line ends; no empty last line for a final "\n".
std::vector<std::string> OutputLines(const std::string& out);

}  // namespace workbench::testing
