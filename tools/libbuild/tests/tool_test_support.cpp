// Temporary trees and program runs for the tool tests.
#include "tool_test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tooltest {
namespace {

namespace fs = std::filesystem;

// Provides a temporary folder tree for tests and runs a program against it through the shell. The
// program, its arguments, the drive mapping and the error file path are quoted before they join
// the command line, so blanks and quotes in them reach the program unchanged. Standard output
// comes back through a pipe and standard error through a temporary file, which is read only after
// the program has ended.
std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // A quote cannot be escaped inside single quotes, so the string is closed, an escaped quote
      // added and the string reopened: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "tooltest-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so the string then holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
  root_ = pattern;
}

TempTree::~TempTree() {
  // With an error code remove_all reports a failed removal there instead of throwing from the
  // destructor.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string TempTree::Path(const std::string& relative) const {
  return root_ + "/" + relative;
}

void TempTree::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string TempTree::Read(const std::string& relative) const {
  return ReadHostFile(Path(relative));
}

bool TempTree::Exists(const std::string& relative) const {
  // The link itself is examined, so a link whose target is gone still counts as existing.
  return fs::exists(fs::symlink_status(Path(relative)));
}

void TempTree::MakeFolder(const std::string& relative) const {
  fs::create_directories(Path(relative));
}

void TempTree::CopyProgram(const std::string& program, const std::string& relative) const {
  const fs::path target = Path(relative);
  fs::create_directories(target.parent_path());
  fs::copy_file(program, target, fs::copy_options::overwrite_existing);
  fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& driveC) {
  // The process id keeps test programs that run at the same time from sharing an error file.
  const fs::path errFile =
      fs::temp_directory_path() / ("tooltest-err-" + std::to_string(::getpid()));
  std::string command =
      "WORKBENCH_BATCH=1 WORKBENCH_DRIVES=" + ShellQuote("C=" + driveC) + " " + ShellQuote(program);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  command += " 2>" + ShellQuote(errFile.string());
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // The pipe is drained before pclose waits, or a program with much output could block on a full
  // pipe.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    run.out.append(buffer, got);
  }
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadHostFile(errFile);
  std::error_code ignored;
  fs::remove(errFile, ignored);
  return run;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace tooltest
