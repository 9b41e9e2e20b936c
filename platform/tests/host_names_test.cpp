// Host names in Windows form and back: the bytes Windows cannot hold travel as U+F0xx.
#include "host_names.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/open_folder.h"
#include "platform/utf8.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

using platform::testing::ScopedEnv;
using platform::testing::TempTree;

// Each pair is checked in both directions, so a case proves both the mapping and its reversal. A
// carried byte is added to U+F000 and written as UTF-8: "\" is 0x5C, which gives U+F05C, the bytes
// EF 81 9C. The last case starts from that very character. Left alone it would come back as "\",
// so its three bytes are carried one by one: EF becomes U+F0EF, which is EF 83 AF.
TEST(HostNames, CarriesWhatAWindowsNameCannotHold) {
  struct Case {
    std::string host;
    std::string windows;
  };
  const Case cases[] = {
      {"plain name.txt", "plain name.txt"},
      {"Gr\xC3\xB6\xC3\x9F"
       "e.txt",
       "Gr\xC3\xB6\xC3\x9F"
       "e.txt"},                           // valid UTF-8 stays
      {"x\\y.txt", "x\xEF\x81\x9Cy.txt"},  // "\" is U+F05C
      {"x\\..\\..\\victim.txt", "x\xEF\x81\x9C..\xEF\x81\x9C..\xEF\x81\x9Cvictim.txt"},
      {"a:b*c?",
       "a\xEF\x80\xBA"
       "b\xEF\x80\xAA"
       "c\xEF\x80\xBF"},
      {"tab\t", "tab\xEF\x80\x89"},
      {"latin\xE9.txt", "latin\xEF\x83\xA9.txt"},                      // a byte that is no UTF-8
      {"cut\xC3", "cut\xEF\x83\x83"},                                  // a sequence cut short
      {"pua\xEF\x81\x9C", "pua\xEF\x83\xAF\xEF\x82\x81\xEF\x82\x9C"},  // U+F05C itself
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HostNameToWindows(c.host), c.windows) << c.host;
    EXPECT_EQ(WindowsNameToHost(c.windows), c.host) << c.host;
  }
}

// The way back undoes only characters that the way there can produce. A "/" or a NUL cannot be in
// a host name, and "." and "A" need no carrying, so their U+F0xx forms stay as ordinary
// characters. Two U+F02E therefore never turn into "..".
TEST(HostNames, NoWindowsNameGivesBackASeparatorOrAStepUp) {
  // U+F000, U+F02F and U+F02E would be NUL, "/" and "."; U+F041 a plain "A".
  const std::string names[] = {"\xEF\x80\x80",
                               "a\xEF\x80\xAF"
                               "b",
                               "\xEF\x80\xAE\xEF\x80\xAE", "\xEF\x81\x81"};
  for (const std::string& name : names) EXPECT_EQ(WindowsNameToHost(name), name);
}

TEST(HostNames, EveryHostNameComesBackAsItWas) {
  // The fixed seed makes a failing round come back on the next run with the same library.
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> length(1, 12);
  // Zero is left out because a host name cannot contain NUL.
  std::uniform_int_distribution<int> byte(1, 255);
  for (int round = 0; round < 20000; ++round) {
    std::string host;
    for (int i = length(random); i > 0; --i) {
      const int b = byte(random);
      // "/" cannot be in a name either. It is swapped for 0xEF, the lead byte of U+F0xx in UTF-8,
      // so names that already look carried turn up more often.
      host += static_cast<char>(b == '/' ? 0xEF : b);
    }
    const std::string windows = HostNameToWindows(host);
    ASSERT_EQ(WindowsNameToHost(windows), host);
    // The Windows form is valid UTF-8 without a character a Windows name cannot hold.
    for (std::size_t at = 0; at < windows.size();) {
      char32_t code = 0;
      // The loop has no step of its own and relies on the decoder to move the position. A failure
      // has to end the test here, or the loop could stay on the same byte.
      ASSERT_TRUE(DecodeUtf8(windows, at, code));
      ASSERT_TRUE(code >= 32 &&
                  std::u32string_view(U"\\/:*?\"<>|").find(code) == std::u32string_view::npos);
    }
  }
}

TEST(HostNames, PathsAndListingsUseTheWindowsForm) {
  TempTree tree;
  const ScopedEnv drives("WORKBENCH_DRIVES", "T=" + tree.Path(""));
  ReloadDriveMap();
  // On the host this is one file with a backslash in its name, while the next line makes a folder
  // x holding y.txt. Both exist with different text, so confusing the two shows up as the wrong
  // content.
  tree.Write("x\\y.txt", "the file with a backslash");
  tree.Write("x/y.txt", "the file in folder x");
  tree.Write("bad\xFF.txt", "a name that is no UTF-8");

  const std::string backslashed = "T:\\x\xEF\x81\x9Cy.txt";
  EXPECT_EQ(ToWindowsPath(tree.Path("x\\y.txt")), backslashed);
  EXPECT_EQ(ToHostPath(backslashed), tree.Path("x\\y.txt"));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(backslashed, bytes));
  EXPECT_EQ(bytes, "the file with a backslash");
  ASSERT_TRUE(ReadWholeFile("T:\\x\\y.txt", bytes));
  EXPECT_EQ(bytes, "the file in folder x");

  std::vector<FolderEntry> entries;
  // Only files directly in the root are expected, so y.txt in folder x does not appear in the
  // list.
  ASSERT_TRUE(ListFolder("T:\\", "*.txt", EntryFilter::AllFiles, entries));
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) names.push_back(entry.name);
  // Sorted because the test does not depend on the order in which the folder is listed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"bad\xEF\x83\xBF.txt", "x\xEF\x81\x9Cy.txt"}));
  // A name taken from the listing must open the same file again, even though its byte FF is no
  // UTF-8.
  ASSERT_TRUE(ReadWholeFile("T:\\bad\xEF\x83\xBF.txt", bytes));
  EXPECT_EQ(bytes, "a name that is no UTF-8");
  ReloadDriveMap();
}

TEST(OpenFolderTest, DoesNotFollowALinkInPlaceOfASubfolder) {
  TempTree tree;
  tree.Write("real/file.txt", "x");
  ASSERT_EQ(::symlink(tree.Path("real").c_str(), tree.Path("link").c_str()), 0);
  OpenFolder root, sub;
  std::error_code error;
  ASSERT_TRUE(root.Open(tree.Path(""), error));
  // The real folder is opened first, so the refusal below can only come from the link, which leads
  // to this same folder.
  EXPECT_TRUE(sub.OpenSubfolder(root, "real", error));
  EXPECT_FALSE(sub.OpenSubfolder(root, "link", error));
}

}  // namespace
}  // namespace platform
