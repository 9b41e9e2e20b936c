// StringArrayC folder listings: FolderFiles and FolderPaths through the drive namespace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "array_helpers.h"
#include "test_support.h"
#include "workbench_testing/scoped_env.h"

namespace quill::test {
namespace {

Texts Sorted(Texts texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Drive Q: is a temporary folder with two text files, a data file, a hidden file and a subfolder.
class QuillStringArrayFoldersTest : public LogTest {
 protected:
  QuillStringArrayFoldersTest() {
    for (const char* name : {"a.txt", "b.txt", "c.dat", ".hidden.txt", "sub/inner.txt"}) {
      drive_.Write(name, "x");
    }
    drive_.MakeFolder("folder.txt");
  }
  TempTree drive_{"quill-test"};
  workbench::testing::ScopedDrives drives_{"Q=" + drive_.Root()};
};

TEST_F(QuillStringArrayFoldersTest, FolderFilesListsPlainMatchingFilesWithOrWithoutBackslash) {
  for (const char* folder : {"Q:\\", "Q:", "Q:\\\\"}) {
    SCOPED_TRACE(folder);
    Ref<StringArrayI> array = CreateStringArray();
    array->FolderFiles(folder, "*.txt");
    EXPECT_EQ(Sorted(Elements(*array)), (Texts{"a.txt", "b.txt"}));
    array->FolderFiles(folder, "");
    EXPECT_EQ(Sorted(Elements(*array)), (Texts{"a.txt", "b.txt", "c.dat"}));
  }
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(QuillStringArrayFoldersTest, FolderPathsJoinsWithExactlyOneBackslash) {
  Ref<StringArrayI> array = CreateStringArray();
  for (const char* folder : {"Q:\\sub", "Q:\\sub\\", "Q:\\sub\\\\"}) {
    array->FolderPaths(folder, "*.*");
    EXPECT_EQ(Elements(*array), Texts{"Q:\\sub\\inner.txt"});
  }
}

TEST_F(QuillStringArrayFoldersTest, MissingFolderEmptiesTheArrayAndIsLogged) {
  Ref<StringArrayI> array = ArrayOf({"old"});
  array->FolderFiles("Q:\\missing", "*.*");
  EXPECT_EQ(array->Count(), 0);
  array->Add("old");
  array->FolderPaths("Q:\\a.txt", "*.*");  // a file is no folder
  EXPECT_EQ(array->Count(), 0);
  // An empty name is no folder, not the root of the drive.
  array->FolderFiles("", "*.*");
  EXPECT_EQ(array->Count(), 0);
  array->FolderPaths("", "");
  EXPECT_EQ(array->Count(), 0);
  EXPECT_EQ(LoggedMessages(), (Texts{"StringArrayC:FolderFiles:invalid folder",
                                     "StringArrayC:FolderPaths:invalid folder",
                                     "StringArrayC:FolderFiles:invalid folder",
                                     "StringArrayC:FolderPaths:invalid folder"}));
}

}  // namespace
}  // namespace quill::test
