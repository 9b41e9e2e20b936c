// The two commands of trovex-cli, run on the engine that the main window uses.
#pragma once

#include "cli_options.h"

namespace trovex::cli {

// Exit codes of the program.
inline constexpr int kExitFound = 0;
inline constexpr int kExitNothingFound = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitError = 2;  // a file or folder could not be read
inline constexpr int kExitFilesLeftAlone = 3;

// Both print their lines to standard output and their complaints to standard error.
int SearchCommand(const CliOptions& options);
int ReplaceCommand(const CliOptions& options);
// Lists, or with --restore puts back, the copies that interrupted writes in place left.
int BackupsCommand(const CliOptions& options);
// Lists the runs of replace that can be undone, or undoes one (the last by default).
int UndoCommand(const CliOptions& options);
// Puts back the old bytes of files that hold an interrupted write; what it did goes to stderr.
void RecoverInterruptedWrites();

}  // namespace trovex::cli
