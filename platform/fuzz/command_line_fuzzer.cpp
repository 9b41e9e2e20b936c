// Fuzz target: the command-line splitter. Whatever it splits a text into, each argument quoted
// back by the C runtime's rules and split again gives the same arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

namespace {

// The quoting a program uses to hand an argument on unchanged.
std::string Quoted(std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) {
    return std::string(argument);
  }
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, '\\');  // so that the closing quote stays a quote
  quoted += '"';
  return quoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::SplitCommandLine(text);  // any text, quotes left open included
  const std::vector<std::string> arguments = platform::SplitArguments(text);
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    line += Quoted(argument);
  }
  if (platform::SplitArguments(line) != arguments) std::abort();
  // The whole command line: the program name, then the same arguments as the splitter gives.
  const std::vector<std::string> withProgram = platform::SplitCommandLine("prog.exe " + line);
  if (withProgram.empty() || withProgram.front() != "prog.exe") std::abort();
  if (std::vector<std::string>(withProgram.begin() + 1, withProgram.end()) != arguments) {
    std::abort();
  }
  return 0;
}
