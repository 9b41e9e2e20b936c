// libbuild as a user runs it: the real binary in batch mode over a temporary drive tree, with the
// stand-in compiler at the compiler's place.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "workbench_testing/tool_test_support.h"

namespace {

using tooltest::CrLfLines;
using tooltest::TempTree;

// Each test runs the tool as a separate process and judges it by its exit code, its output, the
// files it leaves and its log. The fixture lays out the source tree before every test; a test then
// adds or removes files, calls Run and inspects the result. Only List and Stack hold units, Hash
// is an empty folder, and the remaining families have no source folder at all. The distribution
// root is not created by the fixture, so a test that needs it must make it before the run.
const char* const kFamilies[] = {"Array",    "DeepTree",  "Hash",  "List", "MultiHash",
                                 "MultiSet", "MultiTree", "Queue", "Set",  "Stack",
                                 "String",   "Tree",      "Trie"};

// Text after the last line end is kept as a line, but a closing line end adds no empty one:
// "a\r\nb\r\n" gives two lines.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos;
       end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

class libbuild_BuildRun : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.CopyProgram(LIBBUILD_EXE, "Tools/libbuild");
    // The substitute must sit exactly here, because the tool's command line names
    // C:\PBWin10\bin\PBWin.exe.
    tree_.CopyProgram(SLLC_EXE, "PBWin10/bin/PBWin.exe");
    tree_.Write("Vetch3/ChangeLog.txt", "3.1 first\r\n");
    tree_.Write("Vetch3/LibErr.inc", "%LibErrFolder = 151\r\n");
    // One unit covers the main line rules: a copied block, a head with a comment under it, a
    // "Function = 0" line that must not count as a head, a typed pointer parameter and a private
    // procedure.
    tree_.Write(
        "Vetch3/List/List.inc",
        CrLfLines({"#Include Once \"C:\\Vetch3\\LibErr.inc\"", "'++", "Type ListNode",
                   "  pNext As Long", "End Type", "'--", "Function LstNew() ThreadSafe As Long",
                   "  ' makes a list", "  Function = 0", "End Function",
                   "Sub LstFree(ByVal pList As ListNode Ptr) ThreadSafe", "End Sub",
                   "Sub Helper() Private", "End Sub"}));
    tree_.Write(
        "Vetch3/List/Samples/ListDemo.bas",
        CrLfLines({"#Compile Exe", "%HaltOnError = 1", "#Include Once \"C:\\Vetch3\\Vetch.inc\"",
                   "#Include Once \"C:\\Vetch3\\List\\List.inc\" 'the list", "Function PBMain()",
                   "End Function"}));
    // The upper-case ending is still found by the "*.inc" listing, but it is not stripped when
    // output names are formed.
    tree_.Write("Vetch3/Stack/Stack.INC", CrLfLines({"Sub StkPush(ByVal x As Long)", "End Sub"}));
    tree_.MakeFolder("Vetch3/Hash");
  }

  tooltest::ProgramRun Run() {
    return tooltest::RunProgram(tree_.Path("Tools/libbuild"), {}, tree_.Root());
  }

  TempTree tree_;
};

TEST_F(libbuild_BuildRun, RebuildsTheDistributionTree) {
  tree_.Write("VetchSLL3/List/Old.inc", "stale");
  tree_.Write("VetchSLL3/List/Samples/OldDemo.bas", "stale");
  // Clearing lists only plain files of the family folder and its Samples folder, so this file one
  // level further down must survive, as must the hidden one.
  tree_.Write("VetchSLL3/List/Keep/kept.txt", "subfolders survive");
  tree_.Write("VetchSLL3/List/.hidden", "hidden files survive");
  tree_.Write("MarlSLL/anything.sll", "emptied on every run");

  const tooltest::ProgramRun run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "done...\n");

  // Target folders are created from the fixed family list, so they must appear even for families
  // that have no source folder.
  for (const char* family : kFamilies) {
    EXPECT_TRUE(tree_.Exists(std::string("VetchSLL3/") + family + "/Samples")) << family;
  }
  EXPECT_FALSE(tree_.Exists("VetchSLL3/List/Old.inc"));
  EXPECT_FALSE(tree_.Exists("VetchSLL3/List/Samples/OldDemo.bas"));
  EXPECT_FALSE(tree_.Exists("MarlSLL/anything.sll"));
  EXPECT_TRUE(tree_.Exists("VetchSLL3/List/Keep/kept.txt"));
  EXPECT_TRUE(tree_.Exists("VetchSLL3/List/.hidden"));

  // The compiler ran on each compile file, which is gone afterwards.
  EXPECT_EQ(tree_.Read("VetchSLL3/List/List.sll"),
            CrLfLines({"'static link unit", "'compiled from \"C:\\Vetch3\\List\\List_Compile.bas\"",
                       "'source \"C:\\Vetch3\\List\\List.inc\"",
                       "Declare Function LstNew() common As Long",
                       "Declare Sub LstFree(ByVal pList As ListNode Ptr) common "}));
  // "Stack.INC" keeps its ending as part of the name, hence the double ending here.
  EXPECT_TRUE(tree_.Exists("VetchSLL3/Stack/Stack.INC.sll"));
  EXPECT_FALSE(tree_.Exists("Vetch3/List/List_Compile.bas"));
  EXPECT_FALSE(tree_.Exists("Vetch3/Stack/Stack.INC_Compile.bas"));

  const std::vector<std::string> include = SplitCrLf(tree_.Read("VetchSLL3/List/List.inc"));
  // After the 45 header lines come 9 from the unit: a blank and three block lines, then a blank, a
  // declaration and its comment, then a blank and the second declaration. The private procedure
  // adds nothing.
  ASSERT_EQ(include.size(), 45u + 9u);
  EXPECT_EQ(include[1].substr(0, 13), "'build date: ");
  EXPECT_EQ(std::vector<std::string>(include.begin() + 45, include.end()),
            (std::vector<std::string>{"", "Type ListNode", "  pNext As Long", "End Type", "",
                                      "Declare Function LstNew() As Long", "  ' makes a list", "",
                                      "Declare Sub LstFree(ByVal hList As Long)"}));

  // The halt line is gone and the Vetch.inc include is kept. "#Link " replaces only the directive,
  // so the blank that followed it makes two; the blank before the cut-off comment stays at the
  // end.
  EXPECT_EQ(
      tree_.Read("VetchSLL3/List/Samples/ListDemo.bas"),
      CrLfLines({"#Compile Exe", "#Include Once \"C:\\Vetch3\\Vetch.inc\"",
                 "#Link  \"C:\\Vetch3\\List\\List.sll\" ", "Function PBMain()", "End Function"}));
  EXPECT_EQ(tree_.Read("VetchSLL3/ChangeLog.txt"), "3.1 first\r\n");
  EXPECT_EQ(tree_.Read("VetchSLL3/LibErr.inc"), "%LibErrFolder = 151\r\n");

  // Families without a source folder are logged by the listing and passed over.
  EXPECT_NE(tree_.Read("Tools/Vetch.log").find("SsLstFolderFiles:151"), std::string::npos);
}

// Without the root the family folders cannot be created either, so saving into them fails and is
// logged. The compile file lives in the source tree, so it is still written, and it must still be
// removed.
TEST_F(libbuild_BuildRun, MissingDistributionRootStillEndsWithDone) {
  const tooltest::ProgramRun run = Run();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "done...\n");
  EXPECT_FALSE(tree_.Exists("VetchSLL3"));
  EXPECT_FALSE(tree_.Exists("Vetch3/List/List_Compile.bas"));
  EXPECT_NE(tree_.Read("Tools/Vetch.log").find("SsLstSaveFile:154"), std::string::npos);
}

// Both sources, 200000 and 100000 bytes, exceed the 65536-byte limit, so both copies must fail
// while the old targets keep their former text.
TEST_F(libbuild_BuildRun, AFullDiskLeavesEveryTargetWholeAndIsLogged) {
  tree_.MakeFolder("VetchSLL3");
  tree_.Write("Vetch3/ChangeLog.txt", std::string(200000, 'c'));
  tree_.Write("VetchSLL3/ChangeLog.txt", "the last release's log\r\n");
  tree_.Write("VetchSLL3/LibErr.inc", "%LibErrFolder = 150\r\n");
  tree_.Write("Vetch3/LibErr.inc", std::string(100000, 'e'));
  // A file-size limit stands in for the disk that fills up during the copies: every file of the
  // run is small but these two.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  // Only the soft limit is lowered; an unprivileged process could not raise a lowered hard limit
  // again. The child process inherits the limit, and it is restored right after the run so that
  // the test's own later writes are unaffected.
  const rlimit small{65536, saved.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &small);
  const tooltest::ProgramRun run = Run();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "done...\n");
  EXPECT_EQ(tree_.Read("VetchSLL3/ChangeLog.txt"), "the last release's log\r\n");
  EXPECT_EQ(tree_.Read("VetchSLL3/LibErr.inc"), "%LibErrFolder = 150\r\n");
  const std::string log = tree_.Read("Tools/Vetch.log");
  std::size_t copies = 0;
  // Counts the log entries by searching on from one character past each hit; one is expected per
  // failed copy.
  for (std::size_t at = log.find("CopyFile:154"); at != std::string::npos;
       at = log.find("CopyFile:154", at + 1)) {
    ++copies;
  }
  EXPECT_EQ(copies, 2u) << log;
  for (const auto& entry : std::filesystem::directory_iterator(tree_.Path("VetchSLL3"))) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file was left";
  }
}

// The run does not depend on the compiler starting: the compile file is deleted regardless, and
// the include files and samples are made from the sources, so they must appear without any
// compiled unit.
TEST_F(libbuild_BuildRun, MissingCompilerIsPassedOver) {
  tree_.MakeFolder("VetchSLL3");
  std::filesystem::remove(tree_.Path("PBWin10/bin/PBWin.exe"));
  const tooltest::ProgramRun run = Run();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "done...\n");
  EXPECT_FALSE(tree_.Exists("VetchSLL3/List/List.sll"));
  EXPECT_FALSE(tree_.Exists("Vetch3/List/List_Compile.bas"));
  EXPECT_TRUE(tree_.Exists("VetchSLL3/List/List.inc"));
  EXPECT_TRUE(tree_.Exists("VetchSLL3/List/Samples/ListDemo.bas"));
}

}  // namespace
