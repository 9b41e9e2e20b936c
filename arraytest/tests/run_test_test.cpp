// The sequence at a small size: every line, the "fail at" boxes, and the file it leaves behind.
#include "run_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "expected_list.h"
#include "quill/alloc_fault.h"
#include "quill/errlog_folder.h"
#include "workbench_testing/temp_tree.h"

namespace arraytest {
namespace {

namespace fs = std::filesystem;

// Runs in a fresh current folder, with the library's log kept inside it.
class ArrayTestRun : public ::testing::Test {
 protected:
  ArrayTestRun() {
    previous_ = fs::current_path();
    fs::current_path(folder_);
    quill::fault::SetErrLogFolder(folder_.string() + "/");
  }
  ~ArrayTestRun() override {
    quill::fault::ClearAllocationFaults();
    quill::fault::SetErrLogFolder({});
    fs::current_path(previous_);
  }

  std::vector<std::string> Run(int n) {
    std::vector<std::string> lines;
    RunTest(n, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
  }

  workbench::testing::TempTree tree_{"arraytest-test"};
  fs::path folder_ = tree_.Root();
  fs::path previous_;
};

TEST_F(ArrayTestRun, ShowsEveryStepAndLogsNothing) {
  EXPECT_EQ(WithoutTimings(Run(4)), kFourValueList);
  EXPECT_FALSE(fs::exists(folder_ / "QuillErr.log"));
  EXPECT_FALSE(fs::exists(folder_ / "test.data"));
}

TEST_F(ArrayTestRun, TwoRunsDifferOnlyInTheirTimings) {
  EXPECT_EQ(WithoutTimings(Run(300)), WithoutTimings(Run(300)));
}

TEST_F(ArrayTestRun, AnExistingTestDataIsOverwrittenAndDeleted) {
  std::ofstream(folder_ / "test.data") << std::string(1000, 'x');
  EXPECT_EQ(WithoutTimings(Run(4)), kFourValueList);
  EXPECT_FALSE(fs::exists(folder_ / "test.data"));
}

TEST_F(ArrayTestRun, MismatchesAreReportedInFailAtBoxesAndTheRunGoesOn) {
  // Allocations before step 5 with n = 4: the object, 2 per Add, 1 for the empty element, 2 per
  // Insert. The next one is the block of element 0's Set; the one after, element 1's.
  quill::fault::FailAllocations(1 + 2 * 4 + 1 + 2 * 3 + 2);
  testing::internal::CaptureStdout();
  const std::vector<std::string> lines = Run(4);
  // Element 1 stays empty: the check finds it, and after sorting the empty text comes first.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "fail at: 1\nfail at: 0\n");
  EXPECT_EQ(lines.back(), "done...");
}

}  // namespace
}  // namespace arraytest
