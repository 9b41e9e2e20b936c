// Starting programs, the executable's own path, and the clock.
#include "platform/process.h"

#include <gtest/gtest.h>

#include "platform/drives.h"
#include "platform/files.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

// Writes its arguments, one per line, to the file named by its first argument and exits with 7.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "out=$1\n"
    "shift\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
    "exit 7\n";

class Processes : public platform::testing::DriveTreeTest {};

TEST_F(Processes, RunsAHostExecutableWithItsArguments) {
  tree.Write("C/Tools/record.sh", kRecorder, 0755);
  const std::string out = tree.Path("C/args.txt");
  // The file is found although TOOLS is spelled Tools on disk. The script takes the first argument
  // as its output path and shifts it away, so the recorded list starts with the second. Quotes
  // group "a b" into one argument, \" yields a plain quote, and Windows paths in arguments are
  // passed on untranslated.
  EXPECT_EQ(RunAndWait("C:\\TOOLS\\record.sh " + out + " /IC:\\PBWin10\\WinAPI \"a b\" a\\\"b"), 7);
  EXPECT_EQ(tree.Read("C/args.txt"), "/IC:\\PBWin10\\WinAPI\na b\na\"b\n");
}

TEST_F(Processes, ProgramPathsWithBlanksAreQuoted) {
  tree.Write("C/My Tools/exit.sh", "#!/bin/sh\nexit 3\n", 0755);
  EXPECT_EQ(RunAndWait("\"C:\\My Tools\\exit.sh\""), 3);
}

// A file that the host cannot run is handed to the launcher named in workbench.ini. Both ways to
// lack one give -1: no entry at all, and an entry naming a file without execute permission.
TEST_F(Processes, OtherProgramFilesNeedAWorkingLauncher) {
  tree.Write("C/PBWin10/bin/PBWin.exe", "MZ not a host program", 0644);
  EXPECT_EQ(RunAndWait("C:\\PBWin10\\bin\\PBWin.exe /Q"), -1);  // none configured
  tree.Write("launcher.txt", "not executable", 0644);
  tree.Write("config/workbench.ini", "[launcher]\nwindows=" + tree.Path("launcher.txt") + "\n");
  EXPECT_EQ(RunAndWait("C:\\PBWin10\\bin\\PBWin.exe /Q"), -1);
}

TEST_F(Processes, LauncherReceivesTheProgramAndItsArguments) {
  tree.Write("C/PBWin10/bin/PBWin.exe", "MZ", 0644);
  tree.Write("launcher.sh",
             "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " + tree.Path("log") +
                 "; done\nexit 5\n",
             0755);
  // Section and key are written here with capitals and blanks, unlike the entry in the test above,
  // and must be found all the same.
  tree.Write("config/workbench.ini", "[Launcher]\nWindows = " + tree.Path("launcher.sh") + "\n");
  EXPECT_EQ(RunAndWait("C:\\PBWin10\\bin\\PBWin.exe /IC:\\PBWin10\\WinAPI C:\\x.bas"), 5);
  // The launcher gets the program as a host path, because it has to open it, but the arguments
  // stay in Windows form for the program itself.
  EXPECT_EQ(tree.Read("log"),
            tree.Path("C/PBWin10/bin/PBWin.exe") + "\n/IC:\\PBWin10\\WinAPI\nC:\\x.bas\n");
}

TEST_F(Processes, NothingToStartGivesMinusOne) {
  tree.Write("C/data.txt", "not executable", 0644);
  tree.Write("C/noexec.sh", "#!/bin/sh\nexit 0\n", 0644);
  // In order: an empty line, blanks only, a missing file, two files without execute permission, a
  // drive that is not mapped, and a folder.
  for (const char* line : {"", "   ", "C:\\missing.exe", "C:\\data.txt", "C:\\noexec.sh",
                           "Q:\\unmapped.exe", "C:\\"}) {
    EXPECT_EQ(RunAndWait(line), -1) << line;
  }
  EXPECT_FALSE(StartDetached("C:\\missing.exe", ""));
}

TEST_F(Processes, StartDetachedDoesNotWait) {
  tree.Write("C/slow.sh",
             "#!/bin/sh\nsleep 0.2\nprintf '%s|%s' \"$1\" \"$2\" > " + tree.Path("C/done") + "\n",
             0755);
  ASSERT_TRUE(StartDetached("C:\\slow.sh", "\"C:\\my folder\\x.vbp\" two"));
  // The script sleeps 0.2 seconds before it writes, so the file can exist here only if the call
  // waited for the script.
  EXPECT_FALSE(FileExists("C:\\done")) << "returned before the program ended";
  // Polls every 20 ms for at most about ten seconds, so a slow machine does not fail the test.
  for (int waited = 0; waited < 10000 && !FileExists("C:\\done"); waited += 20) {
    SleepMilliseconds(20);
  }
  // The shell creates the output file before printf fills it. This pause lets the text arrive
  // after the file has been seen.
  SleepMilliseconds(50);
  EXPECT_EQ(tree.Read("C/done"), "C:\\my folder\\x.vbp|two");
}

TEST(Executable, PathAndFolderInWindowsForm) {
  const std::string path = ExecutablePath();
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.find('/'), std::string::npos);
  EXPECT_EQ(path.substr(path.rfind('\\') + 1), "platform_tests");
  // The folder keeps its trailing backslash, so a file name can be appended directly.
  EXPECT_EQ(folder, path.substr(0, path.rfind('\\') + 1));
  EXPECT_TRUE(FileExists(path));
}

TEST(Clock, NowAndSecondsSinceMidnightAgree) {
  const LocalTime now = Now();
  const double seconds = SecondsSinceMidnight();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
  // A second of 60 is allowed for a leap second, and the limit of 86401 below leaves room for the
  // same.
  EXPECT_TRUE(now.hour < 24 && now.minute < 60 && now.second < 61 && now.millisecond < 1000);
  EXPECT_GE(seconds, 0.0);
  EXPECT_LT(seconds, 86401.0);
  const double fromNow = now.hour * 3600.0 + now.minute * 60 + now.second + now.millisecond / 1e3;
  if (seconds >= fromNow) {  // unless midnight passed between
    EXPECT_LT(seconds - fromNow, 5.0);
  }
}

TEST(Clock, SleepWaitsAtLeastTheTimeAsked) {
  const double before = SecondsSinceMidnight();
  SleepMilliseconds(30);
  const double after = SecondsSinceMidnight();
  // If midnight passes during the sleep, the second reading is the smaller one and the comparison
  // would mean nothing.
  if (after > before) {
    EXPECT_GE(after - before, 0.029);
  }
  // Zero and negative times must simply return. There is nothing to compare, so reaching the end
  // is the check.
  SleepMilliseconds(0);
  SleepMilliseconds(-5);
}

}  // namespace
}  // namespace platform
