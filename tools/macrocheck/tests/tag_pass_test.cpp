// The tag pass over a drive tree: what it rewrites, what it counts, and that no failure point
// ever leaves an include file with less than it had.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <optional>

#include <platform/fault.h>
#include <vetch/testing.h>

#include "tag_hash.h"
#include "tag_pass.h"
#include "workbench_testing/scoped_env.h"
#include "workbench_testing/tool_test_support.h"

namespace macrocheck {
namespace {

using tooltest::CrLfLines;
using tooltest::TempTree;

std::string Hash(const char* name) {
  return std::to_string(TagHash(name));
}

class macrocheck_TagPass : public ::testing::Test {
 protected:
  void SetUp() override { UseTree(); }
  void TearDown() override {
    platform::fault::ClearFileFaults();
    vetch::testing::ClearAllocationFaults();
    vetch::testing::SetLogFolder({});
  }

  void UseTree() {
    drives_.reset();  // the old mapping back first, as scopes end in reverse
    drives_.emplace("C=" + tree_->Root());
    vetch::testing::SetLogFolder(tree_->Root());
  }

  void WriteSources() const {
    tree_->Write("Vetch3/List/List.inc", kList);
    tree_->Write("Vetch3/Hash/Hash.INC", kHash);
    tree_->Write("Vetch3/Vetch.inc", kRoot);
  }

  std::unique_ptr<TempTree> tree_ = std::make_unique<TempTree>();
  std::optional<workbench::testing::ScopedDrives> drives_;

  const std::string kList = CrLfLines({"Macro TagList = 5", "macro tags", "macro taglist = 7"});
  const std::string kListDone = CrLfLines(
      {"Macro TagList = " + Hash("TagList"), "macro tags", "macro taglist = " + Hash("taglist")});
  const std::string kHash = "' no tags here\r\nmacro tagHash = 0";
  const std::string kHashDone = "' no tags here\r\nmacro tagHash = " + Hash("tagHash");
  const std::string kRoot = CrLfLines({"  macro  tagRoot = 1 ' old"});
  const std::string kRootDone = CrLfLines({"  macro  tagRoot = " + Hash("tagRoot")});
};

TEST_F(macrocheck_TagPass, RewritesEveryFolderAndCountsCollisions) {
  WriteSources();
  tree_->Write("Vetch3/List/Nested/Deep.inc", "macro tagDeep = 1");  // subfolders are not searched
  const TagCounts counts = RewriteTagMacros();
  EXPECT_EQ(counts.tags, 4);
  EXPECT_EQ(counts.duplicates, 2);  // taglist and tagRoot share TagList's hash
  EXPECT_EQ(tree_->Read("Vetch3/List/List.inc"), kListDone);
  EXPECT_EQ(tree_->Read("Vetch3/Hash/Hash.INC"), kHashDone);
  EXPECT_EQ(tree_->Read("Vetch3/Vetch.inc"), kRootDone);
  EXPECT_EQ(tree_->Read("Vetch3/List/Nested/Deep.inc"), "macro tagDeep = 1");
}

TEST_F(macrocheck_TagPass, OnlyTagLinesChangeAndFilesWithoutTagsAreNotWritten) {
  // 100 bytes: once cut to 49 at the byte 26, the tag after the mark lost with the rest.
  const std::string marked =
      "macro tagCtl = 0\r\nline before\r\n\x1a"
      "after the mark\r\nmacro tagAfter = 0\r\n" +
      std::string(33, '\xff');
  tree_->Write("Vetch3/List/Marked.inc", marked);
  tree_->Write("Vetch3/List/Plain.inc", "Sub Demo()\nEnd Sub\x1a\x00\x01");
  tree_->Write("Vetch3/List/Empty.inc", "");
  const auto inode = [&](const char* name) {
    struct stat status {};
    ::stat(tree_->Path(name).c_str(), &status);
    return status.st_ino;
  };
  const auto plainInode = inode("Vetch3/List/Plain.inc");
  const TagCounts counts = RewriteTagMacros();
  EXPECT_EQ(counts.tags, 1);
  EXPECT_EQ(tree_->Read("Vetch3/List/Marked.inc"),
            "macro tagCtl = " + Hash("tagCtl") + marked.substr(16));
  EXPECT_EQ(tree_->Read("Vetch3/List/Plain.inc"), "Sub Demo()\nEnd Sub\x1a\x00\x01");
  EXPECT_EQ(inode("Vetch3/List/Plain.inc"), plainInode);  // not even written again
  EXPECT_EQ(tree_->Read("Vetch3/List/Empty.inc"), "");
}

TEST_F(macrocheck_TagPass, ATagThatCouldNotBeWrittenIsNotCountedButLogged) {
  WriteSources();
  // The disk fills up while the first file (folders go last to first: List before Hash) is
  // written.
  platform::fault::FailRewriteStep(platform::RewriteStep::Write);
  const TagCounts counts = RewriteTagMacros();
  EXPECT_EQ(counts.tags, 2);  // Hash.INC's tag and the root's; List.inc's two were not written
  EXPECT_EQ(tree_->Read("Vetch3/List/List.inc"), kList);
  EXPECT_EQ(tree_->Read("Vetch3/Hash/Hash.INC"), kHashDone);
  EXPECT_NE(tree_->Read("Vetch.log").find("SsLstSaveFile:154"), std::string::npos);
}

TEST_F(macrocheck_TagPass, SecondRunWritesTheSameValues) {
  WriteSources();
  RewriteTagMacros();
  const TagCounts again = RewriteTagMacros();
  EXPECT_EQ(again.tags, 4);
  EXPECT_EQ(tree_->Read("Vetch3/List/List.inc"), kListDone);
}

TEST_F(macrocheck_TagPass, AllFoldersMissingLogsEachAndCountsNothing) {
  const TagCounts counts = RewriteTagMacros();
  EXPECT_EQ(counts.tags, 0);
  const std::string log = tree_->Read("Vetch.log");
  std::size_t entries = 0;
  for (std::size_t at = log.find("SsLstFolderFiles:151"); at != std::string::npos;
       at = log.find("SsLstFolderFiles:151", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, 13u);
}

// Wherever a file operation or an allocation fails, every include file afterwards holds either
// its old content or its complete rewrite: a failed read or a line that could not be stored never
// leads to a rewrite that loses lines.
TEST_F(macrocheck_TagPass, NoFailurePointLosesFileContent) {
  const struct {
    const char* fault;
    void (*arm)(int n);
  } faults[] = {
      {"file operations fail from", [](int n) { platform::fault::FailFileOperationsFrom(n); }},
      {"one allocation fails at", [](int n) { vetch::testing::FailAllocations(n, 1); }},
  };
  for (const auto& fault : faults) {
    // The sweep ends with the first run the fault does not reach: every file rewritten and no
    // failed allocation in the log.
    bool reachedCleanRun = false;
    for (int n = 1; n < 1000 && !reachedCleanRun; ++n) {
      tree_ = std::make_unique<TempTree>();
      UseTree();
      WriteSources();
      fault.arm(n);
      RewriteTagMacros();
      platform::fault::ClearFileFaults();
      vetch::testing::ClearAllocationFaults();
      const std::string list = tree_->Read("Vetch3/List/List.inc");
      const std::string hash = tree_->Read("Vetch3/Hash/Hash.INC");
      const std::string root = tree_->Read("Vetch3/Vetch.inc");
      EXPECT_TRUE(list == kList || list == kListDone) << fault.fault << " " << n << ": " << list;
      EXPECT_TRUE(hash == kHash || hash == kHashDone) << fault.fault << " " << n << ": " << hash;
      EXPECT_TRUE(root == kRoot || root == kRootDone) << fault.fault << " " << n << ": " << root;
      reachedCleanRun = list == kListDone && hash == kHashDone && root == kRootDone &&
                        tree_->Read("Vetch.log").find(":158") == std::string::npos;
    }
    EXPECT_TRUE(reachedCleanRun) << fault.fault;
  }
}

}  // namespace
}  // namespace macrocheck
