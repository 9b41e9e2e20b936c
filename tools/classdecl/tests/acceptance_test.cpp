// classdecl as a user runs it: the real program in batch mode over a temporary drive tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "workbench_testing/program_run.h"
#include "workbench_testing/temp_tree.h"

namespace {

namespace fs = std::filesystem;

// Plants a small source tree in a temporary folder, runs a copy of the classdecl program with
// drive C: mapped into that tree, and compares the files, log, output and exit code it leaves.
// SetUp builds the tree anew before each test; Run must then come before exitCode_ or a written
// declaration file is looked at. Files are read and written in binary, so CR LF pairs are compared
// byte for byte.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Mixes lines that are copied with lines that are dropped: code before the first comment, an
// include, a method with = in its parameter list, an indented CLASS. The last line has no line
// break.
const char kListSource[] =
    "Const kVersion = 3\r\n"
    "' StringListC: a list of strings\r\n"
    "' with one cursor\r\n"
    "#Include \"QuillErr.inc\"\r\n"
    "Class StringListC\r\n"
    "  Instance count As Long\r\n"
    "  Interface StringListI\r\n"
    "    Inherit ObjectI\r\n"
    "    Method Add(ByVal value As String)\r\n"
    "      ' append a value\r\n"
    "      ' the cursor stays\r\n"
    "      count = count + 1\r\n"
    "    End Method\r\n"
    "    Method Sized(Optional ByVal n As Long = 8)\r\n"
    "    Property Get Count() As Long\r\n"
    "  End Interface\r\n"
    "  CLASS Shouting\r\n"
    "End Class\r\n"
    "Method Tail()\r\n"
    "' last comment";

// The empty line before each bound or member shows as a leading CR LF. The last comment ends in CR
// LF although its source line did not, because saving ends each line.
const char kListDeclaration[] =
    "' StringListC: a list of strings\r\n"
    "' with one cursor\r\n"
    "\r\n'Class StringListC\r\n"
    "\r\n  Interface StringListI\r\n"
    "\r\n    Method Add(ByVal value As String)\r\n"
    "      ' append a value\r\n"
    "      ' the cursor stays\r\n"
    "\r\n    Property Get Count() As Long\r\n"
    "\r\n  End Interface\r\n"
    "\r\n'End Class\r\n"
    "\r\nMethod Tail()\r\n"
    "' last comment\r\n";

class ClassDeclAcceptance : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "bin");
    // The program logs beside itself: a copy of it keeps its log inside the tree.
    fs::copy_file(CLASSDECL_BINARY, root_ / "bin" / "classdecl");

    WriteFile(Drive("Quill/List/StringListC.bas"), kListSource);
    WriteFile(Drive("Quill/Object/QuillTools.bas"), "' tools\r\nMethod Help()\r\n");
    WriteFile(Drive("Quill/Array/UPPER.BAS"), "' upper\r\n");
    WriteFile(Drive("Quill/Array/notes.txt"), "' not a source\r\n");
    WriteFile(Drive("Quill/Stack/NoComment.bas"), "Class S\r\nEnd Class\r\n");
    // Queue gets a source but no counterpart under QuillSLL, so saving its declaration must fail.
    WriteFile(Drive("Quill/Queue/Orphan.bas"), "' no output folder\r\n");
    for (const char* folder : {"List", "Object", "Array", "Stack"}) {
      fs::create_directories(Drive("QuillSLL") / folder);
    }
    // An old declaration file, there to show that a source read in full replaces it.
    WriteFile(Drive("QuillSLL/List/StringListC.inc"), "stale\r\n");
  }
  fs::path Drive(const std::string& relative) const { return root_ / "C" / relative; }

  // Runs the program; returns its standard output and sets exitCode_.
  std::string Run() {
    workbench::testing::RunOptions options;
    // The program's source folders are fixed C:\Quill paths; this mapping makes them land in the
    // temporary tree.
    options.environment = {{"WORKBENCH_DRIVES", "C=" + (root_ / "C").string()}};
    const workbench::testing::ProgramRun run =
        workbench::testing::RunProgram((root_ / "bin" / "classdecl").string(), {}, options);
    exitCode_ = run.exitCode;
    return run.out;
  }

  workbench::testing::TempTree tree_{"classdecl-test"};
  // Initialised from tree_, so it must stay declared after it.
  const fs::path root_ = tree_.Root();
  // Stays -1 until Run sets it, so a check made too early cannot pass as exit code 0.
  int exitCode_ = -1;
};

TEST_F(ClassDeclAcceptance, WritesADeclarationFileForEverySourceAndSaysDone) {
  EXPECT_EQ(Run(), "done...\n");
  EXPECT_EQ(exitCode_, 0);

  EXPECT_EQ(ReadFile(Drive("QuillSLL/List/StringListC.inc")), kListDeclaration);
  // Both the folder and the file name hold "Quill", and both are replaced.
  EXPECT_EQ(ReadFile(Drive("QuillSLL/Object/QuillSLLTools.inc")),
            "' tools\r\n\r\nMethod Help()\r\n");
  // The upper-case extension is found by the *.bas pattern but not changed to .inc; only the
  // folder differs from the source path.
  EXPECT_EQ(ReadFile(Drive("QuillSLL/Array/UPPER.BAS")), "' upper\r\n");
  EXPECT_TRUE(fs::exists(Drive("QuillSLL/Stack/NoComment.inc")));
  // A source without a comment builds no lines, yet it was read in full, so an empty file is still
  // saved.
  EXPECT_EQ(fs::file_size(Drive("QuillSLL/Stack/NoComment.inc")), 0u);
  EXPECT_FALSE(fs::exists(Drive("QuillSLL/Array/notes.txt")));
  EXPECT_FALSE(fs::exists(Drive("QuillSLL/Queue")));

  // Folders in order: Array, List, Tree2 (missing), Stack, Queue (no output folder), Hash
  // (missing), Object.
  const std::string log = ReadFile(root_ / "bin" / "QuillErr.log");
  // One log entry: date, time, then the message as the captured group.
  const std::regex line(R"(\d\d-\d\d-\d{4}, \d\d:\d\d:\d\d, ([^\r\n]*)\r\n)");
  std::vector<std::string> messages;
  for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
    messages.push_back((*it)[1]);
  }
  EXPECT_EQ(messages, (std::vector<std::string>{"StringListC:FolderPaths:invalid folder",
                                                "StringListC:SaveTextFile:file error",
                                                "StringListC:FolderPaths:invalid folder"}));
  // Removing the matched entries must leave nothing, which proves that no log text escaped the
  // pattern above.
  EXPECT_EQ(std::regex_replace(log, line, ""), "");
}

// The output goes to QuillSLL, outside the folders that are walked, so a second run does not take
// its own results for sources.
TEST_F(ClassDeclAcceptance, SecondRunWritesTheSameFiles) {
  Run();
  const std::string first = ReadFile(Drive("QuillSLL/List/StringListC.inc"));
  EXPECT_EQ(Run(), "done...\n");
  EXPECT_EQ(ReadFile(Drive("QuillSLL/List/StringListC.inc")), first);
  EXPECT_EQ(ReadFile(Drive("QuillSLL/Object/QuillSLLTools.inc")),
            "' tools\r\n\r\nMethod Help()\r\n");
}

TEST_F(ClassDeclAcceptance, NoSourceFoldersStillEndsWithDone) {
  // All seven folders are now invalid; those errors are logged, but neither the message nor the
  // exit code depends on them.
  fs::remove_all(Drive("Quill"));
  EXPECT_EQ(Run(), "done...\n");
  EXPECT_EQ(exitCode_, 0);
}

}  // namespace
