// The command line that starts the external compiler on one compile file.
#pragma once

#include <string>
#include <string_view>

namespace libbuild {

inline constexpr std::string_view kCompilerCall =
    "C:\\PBWin10\\bin\\PBWin.exe /IC:\\PBWin10\\WinAPI ";

// The compiler call followed by the compile file. The path is written bare, as the compiler
// expects it; only a path holding blanks, tabs or quotes is quoted by the Windows argument rules,
// so that it still reaches the compiler as one argument.
std::string CompilerCommandLine(std::string_view compileFile);

}  // namespace libbuild
