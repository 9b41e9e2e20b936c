// typegen as a user runs it: the real program in batch mode over a temporary drive tree.
#include <gtest/gtest.h>

#include "typegen_tree.h"
#include "workbench_testing/program_run.h"

namespace typegen {
namespace {

class TypeGenAcceptance : public ::testing::Test {
 protected:
  TypeGenAcceptance() {
    fs::create_directories(tree_.Root() / "bin");
    // The program logs beside itself: a copy of it keeps its log inside the tree.
    fs::copy_file(TYPEGEN_BINARY, tree_.Root() / "bin" / "typegen");
  }

  // Runs the program; returns its standard output and sets exitCode_.
  std::string Run() {
    workbench::testing::RunOptions options;
    options.environment = {{"WORKBENCH_DRIVES", "C=" + tree_.Drive().string()}};
    const workbench::testing::ProgramRun run =
        workbench::testing::RunProgram((tree_.Root() / "bin" / "typegen").string(), {}, options);
    exitCode_ = run.exitCode;
    return run.out;
  }

  TypeGenTree tree_;
  int exitCode_ = -1;
};

TEST_F(TypeGenAcceptance, WritesTheTenCopiesAndSaysDone) {
  const std::string source = "Class QuadQueueC\r\n  Method Pop() As Quad\r\nEnd Class\r\n";
  TypeGenTree::Write(tree_.Samples() / "QuadQueueC.bas", source);
  EXPECT_EQ(Run(), "done...\n");
  EXPECT_EQ(exitCode_, 0);
  const auto files = tree_.SampleFiles();
  EXPECT_EQ(files.size(), 11u);
  EXPECT_EQ(files.at("QuadQueueC.bas"), source);
  EXPECT_EQ(files.at("CurrencyXQueueC.bas"),
            "Class CurrencyXQueueC\r\n  Method Pop() As CurrencyX\r\nEnd Class\r\n");
  EXPECT_FALSE(fs::exists(tree_.Root() / "bin" / "QuillErr.log"));

  EXPECT_EQ(Run(), "done...\n");
  EXPECT_EQ(tree_.SampleFiles(), files);
}

TEST_F(TypeGenAcceptance, MissingTemplateWritesNothingLogsAndStillSaysDone) {
  TypeGenTree::Write(tree_.Samples() / "DwordQueueC.bas", "hand-made\r\n");
  EXPECT_EQ(Run(), "done...\n");
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(tree_.SampleFiles(),
            (std::map<std::string, std::string>{{"DwordQueueC.bas", "hand-made\r\n"}}));
  const std::string log = TypeGenTree::Read(tree_.Root() / "bin" / "QuillErr.log");
  ASSERT_GT(log.size(), 22u);
  EXPECT_EQ(log.substr(22), "StringArrayC:LoadTextFile:invalid file\r\n");
}

}  // namespace
}  // namespace typegen
