// ReadRegistryValue.
#include "trovex/registry_value.h"

#include <gtest/gtest.h>
#include <platform/config.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace trovex {
namespace {

// Writes a small registry file into the configuration folder and reads it back through
// ReadRegistryValue. Found values must end in exactly one backslash, and failed lookups must give
// a lone backslash.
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
  // The second row differs only in letter case and must still match. The last three fail on the
  // value name, the root and the missing backslashes.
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
