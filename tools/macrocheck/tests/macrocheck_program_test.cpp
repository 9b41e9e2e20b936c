// macrocheck as a user runs it: the real binary in batch mode over a temporary drive tree.
#include <gtest/gtest.h>

#include "workbench_testing/tool_test_support.h"

namespace {

using tooltest::CrLfLines;
using tooltest::TempTree;

TEST(macrocheck_Program, RewritesTagLinesAndReportsTheCounts) {
  TempTree tree;
  tree.Write(
      "Vetch3/List/List.inc",
      CrLfLines({"' list tags", "Macro TagList = 5", "macro taglist = 7 ' old value", "macro tags",
                 "Macro TagKept ' no value", " \tmacro\ttagIndented = 1", "macro mytag = 3"}) +
          "macro tagLast = 9");
  tree.Write("Vetch3/List/Plain.inc", "Sub Demo()\r\nEnd Sub");
  tree.Write("Vetch3/Vetch.inc", CrLfLines({"Macro tagRoot = 1"}));
  // A host name holding a backslash is a file of its own: it is read and rewritten, and the
  // folder whose name comes before the backslash gets nothing.
  tree.Write("Vetch3/Array/Lost\\Tags.inc", "macro tagLost = 1");
  tree.MakeFolder("Vetch3/Array/Lost");
  tree.CopyProgram(MACROCHECK_EXE, "Tools/macrocheck");

  const tooltest::ProgramRun run =
      tooltest::RunProgram(tree.Path("Tools/macrocheck"), {}, tree.Root());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // taglist and tagRoot both collide with TagList, which came first.
  EXPECT_EQ(run.out, "Tags = 6\r\nduplicates = 2\r\ndone...\n");

  EXPECT_EQ(tree.Read("Vetch3/List/List.inc"),
            CrLfLines({"' list tags", "Macro TagList = -1761476608", "macro taglist = -1761476608",
                       "macro tags", "Macro TagKept ' no value",
                       " \tmacro\ttagIndented = -767601020", "macro mytag = 3"}) +
                "macro tagLast = -1561640960");  // no line end added: only tag lines change
  EXPECT_EQ(tree.Read("Vetch3/List/Plain.inc"), "Sub Demo()\r\nEnd Sub");  // no tag: untouched
  EXPECT_EQ(tree.Read("Vetch3/Vetch.inc"), CrLfLines({"Macro tagRoot = -1761476608"}));
  EXPECT_FALSE(tree.Exists("Vetch3/Array/Lost/Tags.inc"));
  EXPECT_EQ(tree.Read("Vetch3/Array/Lost\\Tags.inc"), "macro tagLost = 341814816");

  const std::string log = tree.Read("Tools/Vetch.log");
  // Each line names the program between the time and the message.
  EXPECT_NE(log.find("macrocheck, SsLstFolderFiles:151\r\n"), std::string::npos) << log;
}

}  // namespace
