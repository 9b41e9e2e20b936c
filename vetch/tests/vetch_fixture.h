// Test fixture: a temporary folder that receives "Vetch.log", and a leak check on every block.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "workbench_testing/temp_tree.h"

namespace vetch_test {

using Messages = std::vector<std::string>;

class VetchTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The log's messages ("SsLstNext:155"), each line's date and time checked and cut off.
  Messages Logged() const;
  // The folder of this test, as a host path ending in "/".
  const std::string& Folder() const { return folder_; }
  std::string LogPath() const;

 private:
  workbench::testing::TempTree tree_{"vetch-test"};
  std::string folder_;
  std::int64_t blocksBefore_ = 0;
};

}  // namespace vetch_test
