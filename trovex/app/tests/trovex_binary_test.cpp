// The program as a user runs it: build/bin/trovex over a drive tree, headless, ended from outside
// as a session ends it; the settings step and the window geometry across two starts.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <platform/settings.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "workbench_testing/test_tree.h"

extern char** environ;

namespace trovex::app {
namespace {

using platform::testing::ScopedEnv;

class TrovexBinary : public platform::testing::DriveTreeTest {
 protected:
  TrovexBinary() : platform_("QT_QPA_PLATFORM", "offscreen"), batch_("WORKBENCH_BATCH", "1") {
    tree.Write("C/Proj/a.txt", "needle\r\n");
  }

  // Starts the program with argument, waits until its start-up has run (the settings step is its
  // last step before the windows), asks it to end and returns its exit status.
  int RunUntilStarted(const std::string& argument) {
    platform::SaveSetting("Seekwell", "StartUp", "switched", "0");
    std::vector<char*> argv = {const_cast<char*>(TROVEX_BINARY),
                               const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, TROVEX_BINARY, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (platform::GetSetting("Seekwell", "StartUp", "switched") != "1" &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The windows are shown right after the settings step.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  ScopedEnv platform_;
  ScopedEnv batch_;
};

TEST_F(TrovexBinary, EndsWithStatusZeroAndKeepsItsGeometry) {
  ASSERT_EQ(RunUntilStarted("C:\\Proj"), 0);
  EXPECT_NE(platform::GetSetting("Seekwell", "Geometry", "Dateifrm"), "");
  EXPECT_NE(platform::GetSetting("Seekwell", "Geometry", "Anzeige"), "");

  // A place on the screen is restored at the next start and stored again at its end.
  platform::SaveSetting("Seekwell", "Geometry", "Dateifrm", "40,50,353,502");
  ASSERT_EQ(RunUntilStarted("C:\\Proj"), 0);
  EXPECT_EQ(platform::GetSetting("Seekwell", "Geometry", "Dateifrm"), "40,50,353,502");

  // A place off every screen is not.
  platform::SaveSetting("Seekwell", "Geometry", "Dateifrm", "9000,9000,353,502");
  ASSERT_EQ(RunUntilStarted("C:\\Proj"), 0);
  EXPECT_NE(platform::GetSetting("Seekwell", "Geometry", "Dateifrm"), "9000,9000,353,502");
}

}  // namespace
}  // namespace trovex::app
