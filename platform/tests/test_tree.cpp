// The temporary tree, environment and drive fixture shared by the platform tests.
#include "test_tree.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/drives.h"

namespace platform::testing {

// Gives tests a throwaway folder tree and environment variables that are put back afterwards.
// DriveTreeTest joins the two: it points the drive and config variables into its tree, then
// reloads the drive map. Destructors restore the variables and remove the tree, so this also
// happens when an assertion ends a test early.
ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  if (const char* old = std::getenv(name)) saved_ = old;
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (saved_) {
    ::setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

TempTree::TempTree() {
  // mkdtemp replaces the X's in place, so this string becomes the folder's real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  root_ = pattern;
}

TempTree::~TempTree() {
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void TempTree::Write(std::string_view relative, std::string_view bytes, unsigned mode) const {
  const std::filesystem::path path = Path(relative);
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the bytes are written before the
  // mode changes.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
  ::chmod(path.c_str(), mode);
}

std::string TempTree::Read(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempTree::MakeFolder(std::string_view relative) const {
  std::filesystem::create_directories(Path(relative));
}

// tree is declared before both variables, so its path exists when they are set, and they are
// restored before it is removed.
DriveTreeTest::DriveTreeTest()
    : drives_("WORKBENCH_DRIVES", "C=" + tree.Path("C") + ";Z=/"),
      config_("WORKBENCH_CONFIG_DIR", tree.Path("config")) {
  tree.MakeFolder("C");
  tree.MakeFolder("config");
  ReloadDriveMap();
}

DriveTreeTest::~DriveTreeTest() = default;

}  // namespace platform::testing
