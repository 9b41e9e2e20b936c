// The log and the notes for the next start: appended, private, taken once.
#include "platform/program_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

class ProgramLog : public platform::testing::DriveTreeTest {
 protected:
  // The tree belongs to the base class and is therefore built before this member, which needs its
  // path.
  ProgramLog() : data_("XDG_DATA_HOME", tree.Path("data")) {}

 private:
  platform::testing::ScopedEnv data_;
};

TEST_F(ProgramLog, AppendsToAFileOfTheUserAlone) {
  EXPECT_EQ(LogPath("trovex.log"), tree.Path("data") + "/workbench/log/trovex.log");
  // The result is an error, so false means that the text was written.
  ASSERT_FALSE(AppendToLog("trovex.log", "first\n"));
  ASSERT_FALSE(AppendToLog("trovex.log", "second\n"));
  EXPECT_EQ(tree.Read("data/workbench/log/trovex.log"), "first\nsecond\n");
  struct stat status {};
  ASSERT_EQ(::stat(LogPath("trovex.log").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(tree.Path("data/workbench/log").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(ProgramLog, ALinkInPlaceOfTheLogIsNotFollowed) {
  tree.Write("elsewhere.txt", "kept");
  // The log folder is made by the first append. Without it the link below could not be created.
  ASSERT_FALSE(AppendToLog("trovex.log", ""));  // makes the folder
  ASSERT_EQ(::symlink(tree.Path("elsewhere.txt").c_str(), LogPath("other.log").c_str()), 0);
  // The append must fail rather than write through the link, and the target keeps its text.
  EXPECT_TRUE(AppendToLog("other.log", "text"));
  EXPECT_EQ(tree.Read("elsewhere.txt"), "kept");
}

TEST_F(ProgramLog, ANoteIsTakenOnceAndRemovedOnceShown) {
  EXPECT_EQ(TakeNote("note"), "") << "no folder yet";
  // Removing a note that does not exist is no error, even before the folder exists.
  EXPECT_FALSE(RemoveNote("note"));
  ASSERT_FALSE(LeaveNote("note", "old"));
  // A second note under the same name replaces the first instead of being added to it.
  ASSERT_FALSE(LeaveNote("note", "what was done"));
  EXPECT_EQ(TakeNote("note"), "what was done");
  EXPECT_EQ(TakeNote("note"), "");
  ASSERT_FALSE(LeaveNote("note", "said before the end"));
  EXPECT_FALSE(RemoveNote("note"));
  EXPECT_EQ(TakeNote("note"), "");
  EXPECT_FALSE(RemoveNote("note"));
}

}  // namespace
}  // namespace platform
