// The drive mapping in both directions, the case-insensitive fallback and where the map comes from.
#include "platform/drives.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <filesystem>

#include "platform/config.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

using platform::testing::ScopedEnv;
using platform::testing::TempTree;

// Maps Windows paths to host paths and back, using drive roots inside a temporary tree. The map
// comes from WORKBENCH_DRIVES, else from workbench.ini in the configuration folder, else from
// defaults. It is loaded apart from the lookups, so the variables must be set before
// ReloadDriveMap and the paths mapped after it; the fixture does this in its constructor and the
// DriveMapSource tests do it themselves. ConfigFolder, in contrast, follows the environment
// without a reload.
class DriveMapping : public ::testing::Test {
 protected:
  // The root of E lies inside that of C, and Z covers the whole host file system, so a host path
  // can match several roots. The lower-case d and its trailing slash must make no difference to
  // lookups: D:\x still becomes the d folder plus /x.
  DriveMapping()
      : drives_("WORKBENCH_DRIVES", "C=" + tree.Path("c") + ";d=" + tree.Path("d") + "/;" +
                                        "E=" + tree.Path("c/deep") + ";Z=/") {
    ReloadDriveMap();
  }

  // Declared before drives_, whose initialiser already asks it for paths; members are built in the
  // order of declaration.
  TempTree tree;

 private:
  ScopedEnv drives_;
};

TEST_F(DriveMapping, WindowsToHost) {
  const std::string c = tree.Path("c");
  struct Case {
    const char* windows;
    std::string host;
  };
  const Case cases[] = {
      {"C:\\Vetch3\\Array\\", c + "/Vetch3/Array/"},  // trailing separator kept
      {"c:\\a\\b.txt", c + "/a/b.txt"},               // drive letter ignores case
      {"C:/a/b", c + "/a/b"},                         //
      {"C:", c},                                      //
      {"C:\\", c + "/"},                              //
      {"C:a", c + "/a"},                              //
      {"C:\\a\\.\\b", c + "/a/b"},                    //
      {"C:\\a\\..\\b", c + "/b"},                     //
      {"C:\\..\\..\\etc", c + "/etc"},                // never above the drive's root
      {"C:\\a\\\\b", c + "/a/b"},                     //
      {"D:\\x", tree.Path("d") + "/x"},               // root written with a trailing "/"
      {"Z:\\etc\\hosts", "/etc/hosts"},               //
      {"Q:\\x", ""},                                  // unmapped drive: no host path
      {"/etc/hosts", "/etc/hosts"},                   // host paths pass through
      {"\\tmp\\x", "/tmp/x"},                         //
      {"relative\\x", "relative/x"},                  //
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(ToHostPath(testCase.windows), testCase.host) << testCase.windows;
  }
}

TEST_F(DriveMapping, HostToWindows) {
  struct Case {
    std::string host;
    const char* windows;
  };
  // c/deep/x lies under the roots of both C and E; the longer root wins, giving E:\x and not
  // C:\deep\x. A drive's root ends in a backslash whether or not the host path ended in a slash.
  const Case cases[] = {
      {tree.Path("c/a/b.txt"), "C:\\a\\b.txt"},
      {tree.Path("c"), "C:\\"},
      {tree.Path("c/"), "C:\\"},
      {tree.Path("c/a/../b"), "C:\\b"},
      {tree.Path("c/deep/x"), "E:\\x"},  // longest matching root
      {tree.Path("d/x/"), "D:\\x\\"},
      {"/etc/hosts", "Z:\\etc\\hosts"},
      {"C:\\already\\windows", "C:\\already\\windows"},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(ToWindowsPath(testCase.host), testCase.windows) << testCase.host;
  }
  // A root only matches whole components: ".../cx" is not under ".../c".
  std::string outside = "Z:" + tree.Path("cx/y");
  // The path then falls to Z, whose root is /, so the expected text is Z: followed by the whole
  // host path with its slashes turned.
  for (char& ch : outside) ch = ch == '/' ? '\\' : ch;
  EXPECT_EQ(ToWindowsPath(tree.Path("cx/y")), outside);
}

TEST(FolderPath, EndsInOneBackslash) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"C:\\a", "C:\\a\\"},
      {"C:\\a\\", "C:\\a\\"},
      {"C:", "C:\\"},
      {"", "\\"},
  };
  for (const auto& [folder, expected] : cases) EXPECT_EQ(AsFolderPath(folder), expected) << folder;
}

TEST_F(DriveMapping, CurrentFolderInWindowsForm) {
  tree.MakeFolder("c/started here");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(tree.Path("c/started here"));
  const std::string current = CurrentFolder();
  // The working folder belongs to the whole process, so it is put back before the check and later
  // tests do not run inside this tree.
  std::filesystem::current_path(before);
  EXPECT_EQ(current, "C:\\started here");
}

TEST_F(DriveMapping, RoundTrip) {
  for (const char* windows : {"C:\\Vetch3\\Array\\x.inc", "D:\\a b\\c", "Z:\\usr\\lib"}) {
    EXPECT_EQ(ToWindowsPath(ToHostPath(windows)), windows);
  }
}

TEST_F(DriveMapping, FallsBackToCaseInsensitiveComponents) {
  tree.Write("c/Vetch3/Array/File.INC", "x");
  // The upper-case letter in this name is C3 84 and the lower-case one in the lookup C3 A4, so
  // folding ASCII letters alone would miss the file.
  tree.Write("c/\xC3\x84rger.txt", "x");
  tree.Write("c/both/name", "lower");
  tree.Write("c/both/NAME", "upper");
  const std::string c = tree.Path("c");
  struct Case {
    const char* windows;
    std::string host;
  };
  const Case cases[] = {
      {"C:\\VETCH3\\array\\file.inc", c + "/Vetch3/Array/File.INC"},
      {"C:\\vetch3\\ARRAY\\", c + "/Vetch3/Array/"},
      {"C:\\VETCH3\\Missing\\New.txt", c + "/Vetch3/Missing/New.txt"},  // rest kept as written
      {"C:\\vetch3\\array\\new.inc", c + "/Vetch3/Array/new.inc"},
      {"C:\\\xC3\xA4RGER.TXT", c + "/\xC3\x84rger.txt"},  // names fold per UTF-8 character
      {"C:\\both\\NAME", c + "/both/NAME"},               // the exact spelling wins
      {"C:\\BOTH\\name", c + "/both/name"},
  };
  for (const Case& testCase : cases) {
    EXPECT_EQ(ToHostPath(testCase.windows), testCase.host) << testCase.windows;
  }
  // A host path gets the same fallback, from the drive folder down: C is found as c.
  EXPECT_EQ(ToHostPath(tree.Path("C/VETCH3/array/FILE.inc")), c + "/Vetch3/Array/File.INC");
}

TEST(DriveMapSource, EnvironmentWinsOverConfigFile) {
  TempTree tree;
  tree.Write("config/workbench.ini", "[drives]\nC=" + tree.Path("from-ini") + "\n");
  ScopedEnv config("WORKBENCH_CONFIG_DIR", tree.Path("config"));
  ScopedEnv drives("WORKBENCH_DRIVES", "c=" + tree.Path("from-env"));
  ReloadDriveMap();
  EXPECT_EQ(ToHostPath("C:\\x"), tree.Path("from-env/x"));
  EXPECT_EQ(ToHostPath("Z:\\x"), "");  // the variable is the whole map
  EXPECT_EQ(MappedDriveLetters(), std::vector<char>{'C'});
}

TEST(DriveMapSource, ConfigFileWhenNoEnvironment) {
  TempTree tree;
  // Section and key ignore case, blanks around key and value are dropped, and a key longer than
  // one letter adds no drive.
  tree.Write("config/workbench.ini",
             "; drives of this machine\n[Drives]\n  c = " + tree.Path("from-ini") +
                 "  \nq=" + tree.Path("q") + "\nnot a drive=/x\n");
  ScopedEnv config("WORKBENCH_CONFIG_DIR", tree.Path("config"));
  ScopedEnv drives("WORKBENCH_DRIVES", std::nullopt);
  ReloadDriveMap();
  EXPECT_EQ(ToHostPath("C:\\x"), tree.Path("from-ini/x"));
  EXPECT_EQ(ToHostPath("Q:\\x"), tree.Path("q/x"));
  EXPECT_EQ(ToHostPath("Z:\\x"), "");
  EXPECT_EQ(MappedDriveLetters(), (std::vector<char>{'C', 'Q'})) << "alphabetical, upper case";
}

TEST(DriveMapSource, DefaultsWhenNothingIsConfigured) {
  TempTree tree;
  // Points at a folder that holds no workbench.ini, so the settings of the machine running the
  // test stay out.
  ScopedEnv config("WORKBENCH_CONFIG_DIR", tree.Path("config"));
  ScopedEnv data("XDG_DATA_HOME", tree.Path("data"));
  ScopedEnv drives("WORKBENCH_DRIVES", std::nullopt);
  ReloadDriveMap();
  EXPECT_EQ(ToHostPath("C:\\x"), tree.Path("data/workbench/C/x"));
  struct stat status {};
  // Asks the file system because ToHostPath also returns paths that do not exist.
  EXPECT_EQ(::stat(tree.Path("data/workbench/C").c_str(), &status), 0) << "created on first use";
  EXPECT_EQ(ToHostPath("Z:\\etc"), "/etc");
  EXPECT_EQ(ToWindowsPath("/etc"), "Z:\\etc");
}

TEST(ConfigFolder, ComesFromTheEnvironment) {
  ScopedEnv config("WORKBENCH_CONFIG_DIR", std::nullopt);
  ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
  EXPECT_EQ(ConfigFolder(), "/xdg/workbench");
  // Used as it stands, without the /workbench that is appended to XDG_CONFIG_HOME.
  ScopedEnv explicitFolder("WORKBENCH_CONFIG_DIR", "/explicit");
  EXPECT_EQ(ConfigFolder(), "/explicit");
  ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv noConfig("WORKBENCH_CONFIG_DIR", std::nullopt);
  ScopedEnv home("HOME", "/home/user");
  EXPECT_EQ(ConfigFolder(), "/home/user/.config/workbench");
}

}  // namespace
}  // namespace platform
