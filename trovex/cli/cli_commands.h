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
int RunSearch(const CliOptions& options);
int RunReplace(const CliOptions& options);

}  // namespace trovex::cli
