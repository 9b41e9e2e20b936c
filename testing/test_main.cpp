// The main of every test program that brings none of its own.
#include <gtest/gtest.h>

#include "workbench_testing/test_environment.h"

int main(int argc, char** argv) {
  workbench::testing::UseTestEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
