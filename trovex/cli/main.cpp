// trovex-cli: searches folders for a text and replaces it in the files found, as Trovex does.
#include <cstdio>
#include <span>
#include <string>

#include "cli_commands.h"
#include "cli_options.h"
#include "rtf_commands.h"

// Tries the rich-text commands first, since they parse their own arguments, then parses everything
// else into options and returns the exit code of the command chosen.
int main(int argc, char** argv) {
  using namespace trovex::cli;
  CliOptions options;
  std::string error;
  const std::span<const char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
  if (!args.empty() && IsRtfCommand(args[0])) return RunRtfCommand(args);
  if (!ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "trovex-cli: %s\n%s", error.c_str(), UsageText().c_str());
    return kExitUsage;
  }
  switch (options.command) {
    case Command::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    // No recovery runs first here, unlike in the three cases below, so interrupted writes still in
    // place can be listed as such.
    case Command::Backups:
      return BackupsCommand(options);
    case Command::Undo:
      RecoverInterruptedWrites();
      return UndoCommand(options);
    case Command::Search:
      RecoverInterruptedWrites();
      return SearchCommand(options);
    case Command::Replace:
      RecoverInterruptedWrites();
      return ReplaceCommand(options);
  }
  return kExitUsage;
}
