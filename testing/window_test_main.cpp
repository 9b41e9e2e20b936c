// The window tests' main: one Qt application around all tests, gone before Qt's own globals.
#include <gtest/gtest.h>

#include <QApplication>

#include "workbench_testing/test_environment.h"

int main(int argc, char** argv) {
  workbench::testing::UseTestEnvironment();
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
