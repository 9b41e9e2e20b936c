// arraytest as a user runs it: the real program in batch mode, at its full 800,000 values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "workbench_testing/program_run.h"
#include "workbench_testing/temp_tree.h"

namespace {

namespace fs = std::filesystem;

class ArrayTestAcceptance : public ::testing::Test {
 protected:
  ArrayTestAcceptance() {
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "work");
    // The program logs beside itself: a copy of it keeps its log inside the tree.
    fs::copy_file(ARRAYTEST_BINARY, root_ / "bin" / "arraytest");
  }

  // Runs the program in the work folder; returns its output lines and sets exitCode_.
  std::vector<std::string> Run() {
    workbench::testing::RunOptions options;
    options.environment = {{"WORKBENCH_DRIVES", "C=" + root_.string()}};
    options.workingFolder = (root_ / "work").string();
    const workbench::testing::ProgramRun run =
        workbench::testing::RunProgram((root_ / "bin" / "arraytest").string(), {}, options);
    exitCode_ = run.exitCode;
    return workbench::testing::OutputLines(run.out);
  }

  workbench::testing::TempTree tree_{"arraytest-test"};
  const fs::path root_ = tree_.Root();
  int exitCode_ = -1;
};

// The lines between heading and the next empty line.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& heading,
                                 std::size_t occurrence = 0) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < lines.size(); ++at) {
    if (lines[at] == heading && seen++ == occurrence) break;
  }
  std::vector<std::string> section;
  for (++at; at < lines.size() && !lines[at].empty(); ++at) section.push_back(lines[at]);
  return section;
}

TEST_F(ArrayTestAcceptance, BatchRunPrintsTheWholeListAtFullSize) {
#ifdef ARRAYTEST_SANITIZED
  // Under the sanitizers the insert step alone takes the better part of an hour; the same
  // sequence runs there in-process at a small size (run_test_test.cpp).
  GTEST_SKIP() << "full-size run skipped in the sanitizer build";
#endif
  std::ofstream(root_ / "work" / "test.data") << "an older file";
  const std::vector<std::string> lines = Run();
  EXPECT_EQ(exitCode_, 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "done...");

  const auto withoutTime = [](std::vector<std::string> section) {
    if (!section.empty() && section.front().rfind("Time = ", 0) == 0) {
      section.erase(section.begin());
    }
    return section;
  };
  using Lines = std::vector<std::string>;
  EXPECT_EQ(withoutTime(Section(lines, "append 10,000 values to empty array - ReDim automatic")),
            Lines{"Item Count = 800,000"});
  EXPECT_EQ(withoutTime(
                Section(lines, "insert 10,000 values into array at index zero - ReDim automatic")),
            Lines{"Item Count = 800,000"});
  EXPECT_EQ(Section(lines, "ReDim array to 800,000"), Lines{"Item Count = 800,000"});
  EXPECT_EQ(withoutTime(Section(lines, "reverse array")),
            (Lines{"-- first 2 values ---", "0799999", "0799998", "-- last 2 values ---", "0000001",
                   "0000000"}));
  EXPECT_EQ(withoutTime(Section(lines, "sort array")),
            (Lines{"-- first 2 values ---", "0000000", "0000001", "-- last 2 values ---", "0799998",
                   "0799999"}));
  EXPECT_EQ(withoutTime(Section(lines, "binary search for all 800,000 values in array")), Lines{});
  EXPECT_EQ(withoutTime(Section(lines, "get and test all 800,000 values in array")), Lines{});
  EXPECT_EQ(Section(lines, "-- display clone --"), (Lines{"A", "B", "C"}));
  EXPECT_EQ(Section(lines, "restore array from File"),
            (Lines{"-- display array --", "A", "B", "C"}));
  EXPECT_EQ(Section(lines, "Peek and Pop stack"),
            (Lines{"Peek = C", "Pop = C", "Peek = B", "Pop = B", "Peek = A", "Pop = A"}));
  EXPECT_EQ(Section(lines, "Peek and Pop queue"),
            (Lines{"Peek = A", "Pop = A", "Peek = B", "Pop = B", "Peek = C", "Pop = C"}));
  EXPECT_FALSE(fs::exists(root_ / "work" / "test.data"));
  EXPECT_FALSE(fs::exists(root_ / "bin" / "QuillErr.log"));
}

}  // namespace
