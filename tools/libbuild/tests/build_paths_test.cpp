// Source-to-distribution paths, unit names and the compiler's command line.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "compiler_command.h"

namespace libbuild {
namespace {

// Checks the path mapping and the command line as pure string functions, without touching a disk.
// The tree swap is case-sensitive and affects only the leading folder, so a second "Vetch3"
// further down survives.
TEST(libbuild_BuildPaths, TargetPathSwapsTheTreeExactly) {
  EXPECT_EQ(TargetPath("C:\\Vetch3\\List\\List.inc"), "C:\\VetchSLL3\\List\\List.inc");
  EXPECT_EQ(TargetPath("C:\\vetch3\\List\\List.inc"), "C:\\vetch3\\List\\List.inc");
  EXPECT_EQ(TargetPath("C:\\Vetch3\\Vetch3\\a"), "C:\\VetchSLL3\\Vetch3\\a");
}

TEST(libbuild_BuildPaths, UnitNamesKeepAnUpperCaseEnding) {
  // The ".inc" ending is stripped repeatedly, so "List.inc.inc" comes down to "List".
  EXPECT_EQ(UnitBase("C:\\Vetch3\\List\\List.inc.inc"), "C:\\Vetch3\\List\\List");
  EXPECT_EQ(CompileFilePath("C:\\Vetch3\\List\\List.inc"), "C:\\Vetch3\\List\\List_Compile.bas");
  EXPECT_EQ(CompiledUnitPath("C:\\Vetch3\\List\\List.inc"), "C:\\VetchSLL3\\List\\List.sll");
  // An upper-case ending is not stripped; it stays in the name and the new ending follows it.
  EXPECT_EQ(CompileFilePath("C:\\Vetch3\\List\\Name.INC"),
            "C:\\Vetch3\\List\\Name.INC_Compile.bas");
  EXPECT_EQ(CompiledUnitPath("C:\\Vetch3\\List\\Name.INC"), "C:\\VetchSLL3\\List\\Name.INC.sll");
}

TEST(libbuild_CompilerCommand, PlainPathFollowsTheCallBare) {
  EXPECT_EQ(CompilerCommandLine("C:\\Vetch3\\List\\List_Compile.bas"),
            "C:\\PBWin10\\bin\\PBWin.exe /IC:\\PBWin10\\WinAPI C:\\Vetch3\\List\\List_Compile.bas");
}

TEST(libbuild_CompilerCommand, PathWithBlanksOrQuotesStaysOneArgument) {
  EXPECT_EQ(CompilerCommandLine("C:\\Vetch3\\My List\\A_Compile.bas"),
            "C:\\PBWin10\\bin\\PBWin.exe /IC:\\PBWin10\\WinAPI "
            "\"C:\\Vetch3\\My List\\A_Compile.bas\"");
  // The quote inside the path gains a backslash, while the path's own backslashes stay single
  // because none stands directly before a quote.
  EXPECT_EQ(CompilerCommandLine("C:\\V\\a\"b c_Compile.bas"),
            "C:\\PBWin10\\bin\\PBWin.exe /IC:\\PBWin10\\WinAPI \"C:\\V\\a\\\"b c_Compile.bas\"");
}

}  // namespace
}  // namespace libbuild
