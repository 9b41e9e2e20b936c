// The drive namespace: Windows paths such as "C:\Vetch3\Array\" and the host folders behind them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Turns a Windows path into a host path. "X:\a\b" goes through the drive map (the letter in
// either case; "." and ".." are resolved as Windows does, never above the drive's root); a drive
// that is not mapped gives an empty path, which every file call refuses. A path without a drive
// letter keeps its place ("\" becomes "/"), so host paths pass through unchanged. When the exact
// host path does not exist, each component is looked up without regard to case, as Windows
// programs expect; components that do not exist at all are kept as written. A name's characters
// U+F080 to U+F0FF and those of the characters a Windows name cannot hold (U+F05C for "\", ...)
// give back the host bytes they carry (see ToWindowsPath).
std::string ToHostPath(std::string_view windowsPath);

// Turns a host path into Windows form through the drive whose root is the longest prefix of it
// (whole components only). A relative path is taken from the current folder first. A path under
// no mapped root keeps no drive letter ("/" becomes "\"); a path that already has a drive letter
// only gets backslashes. Names are UTF-8 in both forms; a host byte that a Windows name cannot
// hold (\ : * ? " < > |, the controls, a byte that is no part of valid UTF-8) is carried as the
// private-use character U+F000 + the byte, so that such a file is listed and opened as any other.
std::string ToWindowsPath(std::string_view hostPath);

// The folder with one "\" at its end, the form a name is appended to: "C:\a" and "C:\a\" both
// give "C:\a\".
std::string AsFolderPath(std::string_view folder);

// The process's current folder in Windows form (see ToWindowsPath); empty when it cannot be read.
std::string CurrentFolder();

// The mapped drive letters in alphabetical order, upper case ('C', 'Z').
std::vector<char> MappedDriveLetters();

// Reads the drive map again (WORKBENCH_DRIVES, then the config file, then the defaults).
// The map is otherwise read once, on first use.
void ReloadDriveMap();

}  // namespace platform
