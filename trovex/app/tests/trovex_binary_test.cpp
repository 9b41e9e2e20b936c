// The program as a user runs it: build/bin/trovex over a drive tree, headless, ended from outside
// as a session ends it; the settings step and the window geometry across two starts.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <platform/settings.h>

#include <chrono>
#include <cstdio>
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

  // Starts the program with argument; its pid, or -1.
  static pid_t Spawn(const std::string& argument) {
    std::vector<char*> argv = {const_cast<char*>(TROVEX_BINARY),
                               const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, TROVEX_BINARY, nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
  }

  // Starts the program with argument, waits until its start-up has run (the settings step is its
  // last step before the windows), asks it to end and returns its exit status.
  int RunUntilStarted(const std::string& argument) {
    platform::SaveSetting("Seekwell", "StartUp", "switched", "0");
    const pid_t pid = Spawn(argument);
    if (pid < 0) return -1;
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

TEST_F(TrovexBinary, EndsPromptlyWhenAskedToDuringASearch) {
  // One folder of many files: a search in it is cut short within the folder, not after it.
  constexpr int kFiles = 40000;
  for (int i = 0; i < kFiles; ++i) {
    std::string name = "C/Big/n";
    name += std::to_string(i);
    name += ".txt";
    tree.Write(name, "needle\r\n");
  }
  // A helper loaded into the program types the search and says when its first hits are listed.
  const std::string searching = tree.Path("searching");
  ScopedEnv user("LD_PRELOAD", USER_AT_THE_WINDOW);
  ScopedEnv text("TROVEX_TEST_SEARCH", "needle");
  ScopedEnv marker("TROVEX_TEST_SEARCHING", searching);
  const pid_t pid = Spawn("C:\\Big");
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (::access(searching.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const bool started = ::access(searching.c_str(), F_OK) == 0;
  kill(pid, SIGTERM);
  const auto asked = std::chrono::steady_clock::now();
  int status = 0;
  // A hang guard, far above what a cut search takes; the bound itself is the engine's count test.
  while (waitpid(pid, &status, WNOHANG) == 0 &&
         std::chrono::steady_clock::now() - asked < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - asked);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "still running 20 s after SIGTERM";
  }
  ASSERT_TRUE(started) << "the search never showed its first hits while running";
  RecordProperty("exit_ms", static_cast<int>(took.count()));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::printf("ended %lld ms after SIGTERM\n", static_cast<long long>(took.count()));
}

}  // namespace
}  // namespace trovex::app
