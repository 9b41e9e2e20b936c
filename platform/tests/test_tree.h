// Test helpers: a temporary folder tree, environment variables set for one test, and the fixture
// that maps drive C: onto the tree.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::testing {

// Sets (or, with nullopt, unsets) an environment variable and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv();

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// A fresh folder under the system's temp folder, removed with everything in it.
class TempTree {
 public:
  TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;
  ~TempTree();

  const std::string& root() const { return root_; }
  std::string Path(std::string_view relative) const { return root_ + "/" + std::string(relative); }
  // Writes a file, creating the folders above it.
  void Write(std::string_view relative, std::string_view bytes, unsigned mode = 0644) const;
  std::string Read(std::string_view relative) const;
  void MakeFolder(std::string_view relative) const;

 private:
  std::string root_;
};

// C: is tree/C, Z: is "/", and the config folder is tree/config.
class DriveTreeTest : public ::testing::Test {
 protected:
  DriveTreeTest();
  ~DriveTreeTest() override;

  TempTree tree;

 private:
  ScopedEnv drives_;
  ScopedEnv config_;
};

}  // namespace platform::testing
