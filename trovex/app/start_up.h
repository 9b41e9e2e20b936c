// The window-free steps of the start-up: the command line, the program's settings and the
// one-time settings step.
#pragma once

#include <string>
#include <string_view>

#include "trovex/app_state.h"

namespace trovex::app {

inline constexpr std::string_view kAppTitle = "Seekwell";

// The command line as one text: the arguments joined by one blank.
std::string CommandLineText(int argc, const char* const* argv);

// StartFolder for the command line: the folder it names (a Windows path or a host path), in
// Windows form; the folder of a file it names; empty when it names nothing that exists.
std::string StartFolderFor(std::string_view commandLine);

// IdePath: the development environment's install folder from the registry + "vb5.exe", or for
// "vb4" (any case, blanks around it) the App Paths folder of "vb32.exe" + "vb32.exe".
std::string IdePathFor(std::string_view commandLine);

// Steps 1 to 6 and 8 of the start-up on state: StartFolder, DbcsSystem, IdePath, AppFolder,
// PatternList, Language, CompareMode.
void PrepareAppState(std::string_view commandLine, AppState& state);

// Unless application "Seekwell", section "StartUp", key "switched" holds "1": removes the whole
// section and stores "1" there.
void SwitchStartUpSettings();

}  // namespace trovex::app
