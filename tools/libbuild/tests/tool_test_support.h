// Temporary drive trees and running the tools as a user runs them: the real binary, batch mode.
#pragma once

#include <string>
#include <vector>

namespace tooltest {

// A fresh host folder that stands behind drive C: for one test, removed with everything in it.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  // Host path of a path relative to the root, written with "/".
  std::string Path(const std::string& relative) const;
  // Writes the bytes, creating the folders on the way.
  void Write(const std::string& relative, const std::string& bytes) const;
  // The file's bytes; empty when it cannot be read.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void MakeFolder(const std::string& relative) const;
  // Copies a program into the tree, keeping it executable.
  void CopyProgram(const std::string& program, const std::string& relative) const;

 private:
  std::string root_;
};

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs program with args in batch mode, with drive C: mapped to driveC.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& driveC);

// Joins lines with CR LF after each, as the tools write text files.
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace tooltest
