// The fixed folders and files of a build run, and how source paths map to the distribution tree.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace libbuild {

// The family folders of the source tree, in the order every pass walks them.
inline constexpr std::array<std::string_view, 13> kFamilyFolders = {
    "C:\\Vetch3\\Array\\",     "C:\\Vetch3\\DeepTree\\",  "C:\\Vetch3\\Hash\\",
    "C:\\Vetch3\\List\\",      "C:\\Vetch3\\MultiHash\\", "C:\\Vetch3\\MultiSet\\",
    "C:\\Vetch3\\MultiTree\\", "C:\\Vetch3\\Queue\\",     "C:\\Vetch3\\Set\\",
    "C:\\Vetch3\\Stack\\",     "C:\\Vetch3\\String\\",    "C:\\Vetch3\\Tree\\",
    "C:\\Vetch3\\Trie\\",
};

inline constexpr std::string_view kSamplesFolder = "Samples\\";
inline constexpr std::string_view kMarlFolder = "C:\\MarlSLL\\";
inline constexpr std::string_view kChangeLogSource = "C:\\Vetch3\\ChangeLog.txt";
inline constexpr std::string_view kChangeLogTarget = "C:\\VetchSLL3\\ChangeLog.txt";
inline constexpr std::string_view kLibErrSource = "C:\\Vetch3\\LibErr.inc";
inline constexpr std::string_view kLibErrTarget = "C:\\VetchSLL3\\LibErr.inc";

// The same path in the distribution tree: every "\Vetch3\" becomes "\VetchSLL3\".
std::string TargetPath(std::string_view sourcePath);

// The unit path without its trailing ".inc" (exact case, repeated while it still ends so).
std::string UnitBase(std::string_view unitPath);

// The compile file written next to the unit, and the compiled unit in the distribution tree.
std::string CompileFilePath(std::string_view unitPath);
std::string CompiledUnitPath(std::string_view unitPath);

}  // namespace libbuild
