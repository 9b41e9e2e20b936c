// The fixture of the platform tests that maps drive C: onto a temporary tree (the tree and the
// environment helpers come from the shared test support).
#pragma once

#include <gtest/gtest.h>

#include "workbench_testing/scoped_env.h"
#include "workbench_testing/temp_tree.h"

namespace platform::testing {

using workbench::testing::ScopedEnv;
using workbench::testing::TempTree;

// C: is tree/C, Z: is "/", and the config folder is tree/config.
class DriveTreeTest : public ::testing::Test {
 protected:
  DriveTreeTest();

  TempTree tree{"platform-test"};

 private:
  ScopedEnv config_;
  workbench::testing::ScopedDrives drives_;
};

}  // namespace platform::testing
