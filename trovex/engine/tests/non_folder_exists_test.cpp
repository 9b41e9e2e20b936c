// NonFolderExists.
#include "trovex/non_folder_exists.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <platform/files.h>

#include "workbench_testing/temp_tree.h"

namespace trovex {
namespace {

using workbench::testing::TempTree;

// Checks NonFolderExists beside platform::FileExists on the same paths, to pin where the two
// differ: a named pipe counts for the first and not for the second. A missing path is false for
// both.
TEST(NonFolderExistsTest, EveryEntryButAFolderCounts) {
  TempTree tree;
  tree.Write("file.txt", "x");
  tree.Write(".hidden", "x");
  tree.MakeFolder("folder");
  // Stops the test if the pipe cannot be made, as its row would then describe a missing path.
  ASSERT_EQ(::mkfifo(tree.Path("pipe").c_str(), 0644), 0);
  struct Case {
    std::string path;
    bool nonFolder;
    bool plainFile;  // platform::FileExists
  };
  const Case cases[] = {
      {tree.Path("file.txt"), true, true}, {tree.Path(".hidden"), true, true},
      {tree.Path("pipe"), true, false},  // exists and is no folder, though no plain file
      {tree.Path("folder"), false, false}, {tree.Path("missing"), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NonFolderExists(c.path), c.nonFolder) << c.path;
    EXPECT_EQ(platform::FileExists(c.path), c.plainFile) << c.path;
  }
}

}  // namespace
}  // namespace trovex
