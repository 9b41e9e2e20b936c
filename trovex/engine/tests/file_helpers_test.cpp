// NonFolderExists and ReadRegistryValue.
#include "trovex/non_folder_exists.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <platform/config.h>
#include <platform/files.h>

#include <filesystem>
#include <fstream>

#include "trovex/registry_value.h"
#include "zlib_compress.h"

namespace trovex {
namespace {

using testing::TempTree;

TEST(NonFolderExistsTest, EveryEntryButAFolderCounts) {
  TempTree tree;
  tree.Write("file.txt", "x");
  tree.Write(".hidden", "x");
  tree.MakeFolder("folder");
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

TEST(ReadRegistryValueTest, AlwaysEndsInABackslash) {
  const std::filesystem::path config = platform::ConfigFolder();
  std::filesystem::create_directories(config);
  std::ofstream(config / "registry.reg") << "[HKEY_LOCAL_MACHINE\\software\\tools]\n"
                                            "\"plain\"=\"C:\\\\Tools\\\\VB\"\n"
                                            "\"ended\"=\"C:\\\\Tools\\\\\"\n";
  struct Case {
    std::string path;
    std::string expected;
  };
  const Case cases[] = {
      {"HLM\\software\\tools\\plain", "C:\\Tools\\VB\\"},
      {"HLM\\SOFTWARE\\Tools\\plain", "C:\\Tools\\VB\\"},
      {"HLM\\software\\tools\\ended", "C:\\Tools\\"},
      {"HLM\\software\\tools\\missing", "\\"},
      {"HXX\\software\\tools\\plain", "\\"},
      {"HLM", "\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRegistryValue(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace trovex
