// Building the compiler's command line.
#include "compiler_command.h"

namespace libbuild {
namespace {

std::string QuoteArgument(std::string_view argument) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes only in front of a quote, so only there are they doubled.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

}  // namespace

std::string CompilerCommandLine(std::string_view compileFile) {
  std::string line(kCompilerCall);
  if (compileFile.find_first_of(" \t\"") == std::string_view::npos) {
    line += compileFile;
  } else {
    line += QuoteArgument(compileFile);
  }
  return line;
}

}  // namespace libbuild
