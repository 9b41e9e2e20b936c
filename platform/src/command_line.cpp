// The Windows command-line splitting rules.
#include "command_line.h"

#include "blanks.h"

namespace platform {
// Cuts a command line into strings in one pass from left to right. SplitCommandLine takes the
// program name first, giving backslashes no special meaning there, then hands the remainder to
// SplitArguments and puts the name in front of the result. A line of nothing but blanks gives an
// empty list.
std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  for (;;) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) break;
    std::string argument;
    bool quoted = false;
    while (i < text.size() && (quoted || !IsBlank(text[i]))) {
      if (text[i] == '\\') {
        std::size_t count = 0;
        while (i < text.size() && text[i] == '\\') ++count, ++i;
        if (i < text.size() && text[i] == '"') {
          // Three backslashes before a quote append one backslash and a literal quote; two append
          // one backslash and leave the quote for the next pass to toggle grouping.
          argument.append(count / 2, '\\');
          if (count % 2 == 1) {
            argument += '"';
            ++i;
          }
        } else {
          argument.append(count, '\\');
        }
      } else if (text[i] == '"') {
        if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
          argument += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        argument += text[i++];
      }
    }
    // Pushed even when empty, so a lone pair of quotes still counts as an argument.
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::size_t i = 0;
  while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
  if (i == commandLine.size()) return {};
  std::string program;
  if (commandLine[i] == '"') {
    const std::size_t close = commandLine.find('"', i + 1);
    // Without a closing quote the count is far too large and substr clamps it, so the rest of the
    // line becomes the name.
    program = std::string(commandLine.substr(i + 1, close - (i + 1)));
    i = close == std::string_view::npos ? commandLine.size() : close + 1;
  } else {
    while (i < commandLine.size() && !IsBlank(commandLine[i])) program += commandLine[i++];
  }
  std::vector<std::string> arguments = SplitArguments(commandLine.substr(i));
  arguments.insert(arguments.begin(), std::move(program));
  return arguments;
}

}  // namespace platform
