// The shared test support: programs run in batch mode, environment restored, trees removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "workbench_testing/program_run.h"
#include "workbench_testing/scoped_env.h"
#include "workbench_testing/temp_tree.h"

namespace workbench::testing {
namespace {

TEST(ProgramRun, CapturesBothOutputsTheExitCodeAndRunsInBatchMode) {
  TempTree tree("testing-test");
  RunOptions options;
  options.environment = {{"GREETING", "hello there"}};
  options.workingFolder = tree.Root();
  const ProgramRun run = RunProgram(
      "/bin/sh", {"-c", "echo \"$GREETING\" $WORKBENCH_BATCH; pwd; echo 'to err' >&2; exit 3"},
      options);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(OutputLines(run.out),
            (std::vector<std::string>{"hello there 1",
                                      std::filesystem::canonical(tree.Root()).string()}));
  EXPECT_EQ(run.err, "to err\n");
  EXPECT_EQ(std::getenv("GREETING"), nullptr) << "the test's own environment is left alone";

  // Much more output on both pipes than a pipe holds, so that reading one alone would stall.
  const ProgramRun big = RunProgram(
      "/bin/sh", {"-c",
                  "i=0; while [ $i -lt 3000 ]; do echo 0123456789abcdef0123456789abcdef; "
                  "echo 0123456789abcdef0123456789abcdef >&2; i=$((i+1)); done"});
  EXPECT_EQ(big.exitCode, 0);
  EXPECT_EQ(big.out.size(), 3000u * 33);
  EXPECT_EQ(big.err.size(), 3000u * 33);

  EXPECT_EQ(RunProgram(tree.Path("missing"), {}).exitCode, 127);
}

TEST(ScopedEnv, RestoresTheOldValueOrItsAbsence) {
  ::setenv("WORKBENCH_TESTING_SET", "old", 1);
  ::unsetenv("WORKBENCH_TESTING_UNSET");
  {
    ScopedEnv set("WORKBENCH_TESTING_SET", std::nullopt);
    ScopedEnv unset("WORKBENCH_TESTING_UNSET", "new");
    EXPECT_EQ(std::getenv("WORKBENCH_TESTING_SET"), nullptr);
    EXPECT_STREQ(std::getenv("WORKBENCH_TESTING_UNSET"), "new");
  }
  EXPECT_STREQ(std::getenv("WORKBENCH_TESTING_SET"), "old");
  EXPECT_EQ(std::getenv("WORKBENCH_TESTING_UNSET"), nullptr);
  ::unsetenv("WORKBENCH_TESTING_SET");
}

TEST(TempTree, GoesWithEverythingInItReadOnlyEntriesIncluded) {
  std::string root;
  {
    TempTree tree("testing-test");
    root = tree.Root();
    tree.Write("a/b/file.txt", "bytes\r\n");
    EXPECT_EQ(tree.Read("a/b/file.txt"), "bytes\r\n");
    tree.MakeReadOnly("a/b/file.txt");
    tree.MakeReadOnly("a/b");
    EXPECT_TRUE(tree.IsReadOnly("a/b/file.txt"));
    tree.Link("a/b/file.txt", "link.txt");
    EXPECT_TRUE(tree.Exists("link.txt"));
    EXPECT_FALSE(tree.Exists("missing"));
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

// Started by hand, with none of the environment ctest once gave it, a test program still runs in
// batch mode, headless, with folders of its own: this program runs itself that way.
TEST(TestEnvironment, ATestProgramSetsItUpItself) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const ProgramRun run = RunProgram(
      "/usr/bin/env", {"-u", "WORKBENCH_BATCH", "-u", "QT_QPA_PLATFORM", "-u", "XDG_DATA_HOME",
                       "-u", "WORKBENCH_CONFIG_DIR", self, "--gtest_filter=TestEnvironment.Seen"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}

TEST(TestEnvironment, Seen) {
  const std::filesystem::path build =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const auto value = [](const char* name) {
    const char* text = std::getenv(name);
    return std::string(text ? text : "");
  };
  EXPECT_EQ(value("WORKBENCH_BATCH"), "1");
  EXPECT_FALSE(value("QT_QPA_PLATFORM").empty());  // offscreen unless another was asked for
  EXPECT_EQ(value("XDG_DATA_HOME"), (build / "test-data" / "workbench_testing_tests").string());
  EXPECT_EQ(value("WORKBENCH_CONFIG_DIR"),
            (build / "test-config" / "workbench_testing_tests").string());
}

}  // namespace
}  // namespace workbench::testing
