// The command line of trovex-cli: commands, switches and operands.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trovex/case_mode.h"

namespace trovex::cli {

enum class Command { Search, Replace, Backups, Undo, Help };

struct CliOptions {
  Command command = Command::Help;
  bool recursive = false;                    // -r
  bool wholeWord = false;                    // -w
  CaseMode caseMode = CaseMode::IgnoreCase;  // -c: Exact
  bool windows1252 = false;                  // --windows-1252
  bool confirmed = false;                    // -y
  bool dryRun = false;                       // -n, --dry-run
  bool restore = false;                      // backups --restore
  bool list = false;                         // undo --list
  std::string run;                           // undo RUN; empty for the last run
  unsigned threads = 0;                      // -j; 0 = one reader per core
  std::optional<std::string> patterns;       // -p
  std::string folder;
  std::string text;         // TEXT or FIND, UTF-8
  std::string replacement;  // REPLACEMENT, UTF-8
};

// The usage text, naming this user's backup folder.
std::string UsageText();

// Walks the arguments after the command (args[0]): operands are collected in order, every other
// argument that begins with "-" goes to takeSwitch, which takes a value by advancing index to it.
// "--" ends the switches; a lone "-" is an operand. False as soon as takeSwitch returns false.
bool SplitArguments(
    std::span<const char* const> args, std::vector<std::string_view>& operands,
    const std::function<bool(std::string_view arg, std::size_t& index)>& takeSwitch);

// Parses the arguments after the program name; false with a message on bad usage.
bool ParseCommandLine(std::span<const char* const> args, CliOptions& options, std::string& error);

}  // namespace trovex::cli
