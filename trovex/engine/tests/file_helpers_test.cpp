// IsFolder, FileExists and ReadRegistryValue.
#include "trovex/file_helpers.h"

#include <gtest/gtest.h>
#include <platform/config.h>

#include <filesystem>
#include <fstream>

#include "trovex/registry_value.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex {
namespace {

using testing::TempTree;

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
