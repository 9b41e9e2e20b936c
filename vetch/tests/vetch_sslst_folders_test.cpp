// Folder listings: plain files only, one backslash between folder and name, and missing folders.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "vetch/sslst.h"
#include "vetch_fixture.h"
#include "vetch_list_helpers.h"
#include "workbench_testing/scoped_env.h"

namespace vetch_test {
namespace {

// Each test builds a small folder tree on disk, maps it as drive T: and asks the listing calls for
// it by that drive name. A list object is reused from one call to the next, so every expected
// result also shows that a listing replaces the old entries. Results are sorted before they are
// compared, and the expected lists are written in that order.
class VetchFolders : public VetchTest {
 protected:
  void SetUp() override {
    VetchTest::SetUp();
    // The tree is drive T: of the drive namespace, as the tools see their folders.
    drives_.emplace("T=" + Folder());
    // This folder's name matches *.txt, so only its being a folder keeps it out of the expected
    // lists.
    std::filesystem::create_directories(Folder() + "tree/sub.txt");
    for (const char* name : {"a.txt", "B.TXT", "c.inc", ".hidden.txt", "readonly.txt"})
      std::ofstream(Folder() + "tree/" + name) << "x";
    // A file without write permission must still be listed.
    std::filesystem::permissions(Folder() + "tree/readonly.txt",
                                 std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
  }
  // The drive mapping points into the fixture's folder, so it is dropped before the base class
  // tears down.
  void TearDown() override {
    drives_.reset();
    VetchTest::TearDown();
  }
  // Plain byte order puts capitals first, so B.TXT comes before a.txt.
  static Texts Sorted(Texts texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
  }

  std::optional<workbench::testing::ScopedDrives> drives_;
};

TEST_F(VetchFolders, FilesAreListedWithOneBackslashHoweverTheFolderEnds) {
  const Texts expected = {"T:\\tree\\B.TXT", "T:\\tree\\a.txt", "T:\\tree\\readonly.txt"};
  OwnedList list{"stale"};
  for (const char* folder : {"T:\\tree", "T:\\tree\\", "T:\\tree\\\\\\"}) {
    vetch::SsLstFolderFiles(list, folder, "*.txt");
    EXPECT_EQ(Sorted(TextsOf(list)), expected) << folder;
  }
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchFolders, NamesAloneAndPatterns) {
  struct Case {
    const char* pattern;
    Texts names;
  };
  // The pattern ?.* wants one character before the dot, which leaves out readonly.txt. No row
  // expects .hidden.txt, not even the one for *.
  const Case cases[] = {
      {"*.TXT", {"B.TXT", "a.txt", "readonly.txt"}},
      {"?.*", {"B.TXT", "a.txt", "c.inc"}},
      {"*", {"B.TXT", "a.txt", "c.inc", "readonly.txt"}},
      {"*.bas", {}},
  };
  OwnedList list;
  for (const Case& c : cases) {
    vetch::SsLstFolderNames(list, "T:\\tree\\", c.pattern);
    EXPECT_EQ(Sorted(TextsOf(list)), c.names) << c.pattern;
  }
}

TEST_F(VetchFolders, AFolderThatDoesNotExistIsReportedAndLeavesTheListEmpty) {
  OwnedList list{"stale"};
  vetch::SsLstFolderFiles(list, "T:\\missing\\", "*");
  EXPECT_EQ(TextsOf(list), Texts{});
  // Gives the next failing call an entry to clear.
  vetch::SsLstAdd(list, "stale");
  // A wildcard in the folder part is not expanded, although T:\tr* would match T:\tree.
  vetch::SsLstFolderNames(list, "T:\\tr*", "*");
  EXPECT_EQ(TextsOf(list), Texts{});
  // A plain file named as the folder gets the same report as a missing one.
  vetch::SsLstFolderFiles(list, "T:\\tree\\a.txt", "*");
  EXPECT_EQ(Logged(),
            (Messages{"SsLstFolderFiles:151", "SsLstFolderNames:151", "SsLstFolderFiles:151"}));
}

}  // namespace
}  // namespace vetch_test
