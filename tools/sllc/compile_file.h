// Reading a compile file: the unit to write, the sources it includes and the procedures it exports.
#pragma once

#include <string>
#include <vector>

namespace sllc {

struct Export {
  std::string declaration;  // the "Declare ... common ..." line as written
  std::string name;         // the procedure's name
  int line = 0;             // 1-based line in the compile file
};

struct CompileFile {
  std::string unitPath;               // from "#Compile SLL "..."" (Windows form)
  std::vector<std::string> includes;  // from "#Include Once "..."", in order
  std::vector<Export> exports;
};

// Parses the lines of a compile file. On bad input returns false with `error` naming the line.
bool ParseCompileFile(const std::vector<std::string>& lines, CompileFile& file, std::string& error);

}  // namespace sllc
