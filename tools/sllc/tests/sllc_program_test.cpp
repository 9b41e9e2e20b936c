// sllc as libbuild starts it: the compiler's command line, a compile file, the unit it writes.
#include <gtest/gtest.h>

#include "workbench_testing/tool_test_support.h"

namespace {

using tooltest::CrLfLines;
using tooltest::TempTree;

// Runs the built sllc program on compile files in a temporary tree and checks its exit code, its
// error output and the unit on disk. SetUp provides one source file and the unit's folder; Compile
// then writes the given lines as the compile file and starts the program on it. Exit code 1 stands
// for a failed compilation and 2 for a wrong command line.
class sllc_Program : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source covers two traps for the definition search: the body line "Function = 0" looks
    // like a head line, and "lstfree" is spelled in another case than the exported LstFree.
    tree_.Write("Vetch3/List/List.inc",
                CrLfLines({"Function LstNew() ThreadSafe As Long", "  Function = 0", "End Function",
                           "sub lstfree(ByVal pList As List Ptr) ThreadSafe", "End Sub"}));
    // The unit's folder has to exist beforehand, because a missing one makes the write fail, as
    // the NoFolder case below shows.
    tree_.MakeFolder("VetchSLL3/List");
  }

  tooltest::ProgramRun Compile(const std::vector<std::string>& compileLines) {
    // Each call overwrites the same compile file, so a test can compile several inputs in turn.
    tree_.Write("Vetch3/List/List_Compile.bas", CrLfLines(compileLines));
    return tooltest::RunProgram(
        SLLC_EXE, {"/IC:\\PBWin10\\WinAPI", "C:\\Vetch3\\List\\List_Compile.bas"}, tree_.Root());
  }

  TempTree tree_;
};

TEST_F(sllc_Program, WritesTheUnitWithItsExports) {
  const tooltest::ProgramRun run = Compile(
      {"#Dim All", "#Compile SLL \"C:\\VetchSLL3\\List\\List.sll\"",
       "#Include Once \"C:\\Vetch3\\List\\List.inc\"", "Declare Function LstNew() common As Long",
       "Declare Sub LstFree(ByVal pList As List Ptr) common "});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The whole text is compared, so the order is fixed: two heading lines, the sources, then the
  // exports. The blank after the last "common" must survive.
  EXPECT_EQ(tree_.Read("VetchSLL3/List/List.sll"),
            CrLfLines({"'static link unit", "'compiled from \"C:\\Vetch3\\List\\List_Compile.bas\"",
                       "'source \"C:\\Vetch3\\List\\List.inc\"",
                       "Declare Function LstNew() common As Long",
                       "Declare Sub LstFree(ByVal pList As List Ptr) common "}));
}

TEST_F(sllc_Program, BadInputFailsWithAMessageAndWritesNothing) {
  const struct {
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {{"#Dim All"}, "no #Compile SLL line"},
      {{"#Compile SLL \"C:\\VetchSLL3\\List\\List.sll\"", "#Include Once \"C:\\Vetch3\\No.inc\""},
       "cannot read included file C:\\Vetch3\\No.inc"},
      {{"#Compile SLL \"C:\\VetchSLL3\\List\\List.sll\"",
        "#Include Once \"C:\\Vetch3\\List\\List.inc\"", "Declare Sub Missing() common "},
       "line 3: exported procedure Missing is not defined"},
      {{"#Compile SLL \"C:\\VetchSLL3\\NoFolder\\List.sll\""},
       "cannot write C:\\VetchSLL3\\NoFolder\\List.sll"},
  };
  // The cases share one tree, so a unit left behind by one of them would also fail the check in
  // those after it.
  for (const auto& c : cases) {
    const tooltest::ProgramRun run = Compile(c.lines);
    EXPECT_EQ(run.exitCode, 1) << c.message;
    // Only part of the output is matched, because the program puts its own name and the compile
    // file's path before some messages.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(tree_.Exists("VetchSLL3/List/List.sll")) << c.message;
  }
}

TEST_F(sllc_Program, MissingCompileFileOrArgumentsFail) {
  const tooltest::ProgramRun missing =
      tooltest::RunProgram(SLLC_EXE, {"C:\\Vetch3\\List\\Nothing.bas"}, tree_.Root());
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("cannot read C:\\Vetch3\\List\\Nothing.bas"), std::string::npos);

  EXPECT_EQ(tooltest::RunProgram(SLLC_EXE, {}, tree_.Root()).exitCode, 2);
  // The unknown option is rejected before the compile file is opened, so C:\x.bas need not exist.
  EXPECT_EQ(tooltest::RunProgram(SLLC_EXE, {"/Z", "C:\\x.bas"}, tree_.Root()).exitCode, 2);
}

}  // namespace
