// IsFolder and FileExists.
#include "trovex/file_helpers.h"

#include <gtest/gtest.h>

#include "workbench_testing/zlib_compress.h"

namespace trovex {
namespace {

using testing::TempTree;

// Checks both functions against one small tree. A missing path counts as a folder, so a true
// IsFolder does not prove that anything is there; for these four paths FileExists is simply its
// opposite.
TEST(FileHelpersTest, IsFolderAndFileExists) {
  TempTree tree;
  tree.Write("file.txt", "x");
  tree.Write(".hidden", "x");
  tree.MakeFolder("folder");
  struct Case {
    std::string path;
    bool isFolder;
    bool fileExists;
  };
  const Case cases[] = {
      {tree.Path("file.txt"), false, true},
      {tree.Path(".hidden"), false, true},
      {tree.Path("folder"), true, false},
      {tree.Path("missing"), true, false},  // unknown paths count as folders
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFolder(c.path), c.isFolder) << c.path;
    EXPECT_EQ(FileExists(c.path), c.fileExists) << c.path;
  }
}

}  // namespace
}  // namespace trovex
