// The backup copies of writes in place: a backup folder that is not safely the user's own is
// refused, and a write a kill interrupted is undone later, never overwritten.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backup_store.h"
#include "platform/backups.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

// Runs real rewrites on a file with two hard links and checks the file's bytes, the copies left in
// the backup folder and the notices sent. The data folder is redirected into the test tree, so
// backups land where BackupPath looks. Injected faults and the notice callback outlive a single
// call, so the fixture resets both when a test ends.
class Backups : public platform::testing::DriveTreeTest {
 protected:
  Backups() : data_("XDG_DATA_HOME", tree.Path("data")) {
    SetBackupNotices([this](std::string_view line) { notices.emplace_back(line); });
  }
  // Runs even when an ASSERT left the test early. The callback holds this, so it must be gone
  // before notices is destroyed.
  ~Backups() override {
    fault::ClearFileFaults();
    SetBackupNotices({});
  }

  std::string BackupPath() const { return tree.Path("data/workbench/backup"); }
  // A missing or unreadable folder gives an empty list, because the error is dropped.
  std::vector<std::string> Copies() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(BackupPath(), ignored)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  // Follows links, so a linked folder reports its target's mode. The mask keeps the sticky bit,
  // and a path that does not exist gives 0.
  unsigned ModeOf(const std::string& path) const {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }
  // A file with a second name, so that it is written in place.
  void TwoNames(const std::string& content) {
    tree.Write("C/f.txt", content, 0644);
    ::unlink(tree.Path("C/g.txt").c_str());
    // link() fails if the second name exists, so g.txt is unlinked first; this lets one test call
    // TwoNames repeatedly.
    ASSERT_EQ(::link(tree.Path("C/f.txt").c_str(), tree.Path("C/g.txt").c_str()), 0);
  }
  // Leaves f.txt as a kill would: half of the new bytes written, its old bytes only in the copy.
  void InterruptedWrite(const std::string& old, const std::string& content) {
    TwoNames(old);
    // The write fails partway, and then putting the old bytes back fails too, so RewriteFile
    // reports Restore and leaves the copy behind.
    fault::FailRewriteStep(RewriteStep::Write, 2);
    fault::FailRewriteStep(RewriteStep::Restore, 1, std::errc::io_error);
    ASSERT_EQ(RewriteFile("C:\\f.txt", content).step, RewriteStep::Restore);
    // Without this the later calls of the test could still hit the injected faults.
    fault::ClearFileFaults();
    ASSERT_NE(tree.Read("C/f.txt"), old);
    ASSERT_EQ(Copies().size(), 1u);
  }
  bool Told(std::string_view what) const {
    return std::any_of(notices.begin(), notices.end(),
                       [&](const std::string& line) { return line.find(what) != line.npos; });
  }

  std::vector<std::string> notices;

 private:
  platform::testing::ScopedEnv data_;
};

TEST_F(Backups, ABackupFolderThatIsNotSafelyTheUser_sOwnIsRefused) {
  struct Case {
    const char* what;
    const char* named;  // the level the notice names
    bool needsRoot;
  };
  const Case cases[] = {
      {"a link to a folder everybody may write", "data/workbench/backup", false},
      {"a link at the workbench folder's place", "data/workbench", false},
      {"a folder everybody may write", "data/workbench/backup", false},
      {"another user's folder", "data/workbench/backup", true},
  };
  const std::string open = tree.Path("open");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && ::geteuid() != 0) continue;  // only root can give a folder away
    // Every case starts from nothing. remove_all deletes a link and not its target, so the open
    // folder is removed separately.
    std::filesystem::remove_all(tree.Path("data"));
    std::filesystem::remove_all(open);
    tree.MakeFolder("open");
    ::chmod(open.c_str(), 01777);
    tree.MakeFolder("data/workbench");
    const std::string what = c.what;
    // Tested before the prefix below, which this text would match as well.
    if (what == "a link at the workbench folder's place") {
      // The link needs a free name, so the folder just made there goes first.
      std::filesystem::remove(tree.Path("data/workbench"));
      std::filesystem::create_directory_symlink(open, tree.Path("data/workbench"));
    } else if (what.starts_with("a link")) {
      std::filesystem::create_directory_symlink(open, BackupPath());
    } else {
      tree.MakeFolder("data/workbench/backup");
      ::chmod(BackupPath().c_str(), 01777);
      if (c.needsRoot) {
        ::chmod(BackupPath().c_str(), 0700);
        // With the mode already set to 0700, the owner is the one thing left to refuse.
        ASSERT_EQ(::chown(BackupPath().c_str(), 65534, 65534), 0);
      }
    }
    // Taken before the rewrite, to show that refusing a folder does not change its mode. With the
    // link at the workbench level the backup folder does not exist, so its mode is 0 both times.
    const unsigned openMode = ModeOf(open);
    const unsigned backupMode = ModeOf(BackupPath());
    TwoNames("the old bytes");
    // Several cases name the same folder, so an older notice could otherwise satisfy the check
    // below.
    notices.clear();
    const RewriteResult result = RewriteFile("C:\\f.txt", "new");
    EXPECT_EQ(result.step, RewriteStep::Backup);
    EXPECT_EQ(result.error, std::errc::operation_not_permitted);
    EXPECT_EQ(tree.Read("C/f.txt"), "the old bytes");
    EXPECT_EQ(ModeOf(open), openMode);
    EXPECT_EQ(ModeOf(BackupPath()), backupMode);
    EXPECT_TRUE(std::filesystem::is_empty(open));
    EXPECT_TRUE(Told(tree.Path(c.named) + " is not used")) << (notices.empty() ? "" : notices[0]);
  }
}

TEST_F(Backups, TheUser_sOwnFolderIsMadePrivateAndEmptiedOfFinishedCopies) {
  tree.MakeFolder("data/workbench/backup");
  ::chmod(BackupPath().c_str(), 0755);
  TwoNames("old");
  ASSERT_TRUE(RewriteFile("C:\\f.txt", "new"));
  // Read through the other name: a file replaced by a rename would have left the old bytes here.
  EXPECT_EQ(tree.Read("C/g.txt"), "new");
  EXPECT_EQ(ModeOf(BackupPath()), 0700u);
  EXPECT_TRUE(Copies().empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(Backups, TheNextRewriteOfAnInterruptedFilePutsItsOldBytesBackFirst) {
  const std::string old(5000, 'o');
  InterruptedWrite(old, std::string(9000, 'n'));
  // The caller read the damaged bytes: its content is not written over the restored ones.
  const RewriteResult next = RewriteFile("C:\\f.txt", "made from the damaged bytes");
  // The old bytes are back, but this call still fails, so the caller has to read the file again
  // before writing.
  EXPECT_EQ(next.step, RewriteStep::Check);
  EXPECT_EQ(next.error, std::errc::operation_canceled);
  EXPECT_EQ(tree.Read("C/f.txt"), old);
  EXPECT_TRUE(Copies().empty());
  EXPECT_TRUE(Told(tree.Path("C/f.txt") + ": a write into it was interrupted"));
  ASSERT_TRUE(RewriteFile("C:\\f.txt", "new"));
  EXPECT_EQ(tree.Read("C/g.txt"), "new");
  EXPECT_TRUE(Copies().empty());
}

TEST_F(Backups, AFileChangedSinceKeepsItsCopyAndBothAreNamed) {
  const std::string old(5000, 'o');
  InterruptedWrite(old, std::string(3000, 'n'));
  const std::string edited = "edited by hand after the kill";
  { std::ofstream(tree.Path("C/f.txt"), std::ios::trunc) << edited; }  // the same file
  std::vector<LeftoverBackup> leftovers;
  // A false error code means the listing itself worked.
  ASSERT_FALSE(ListLeftoverBackups(leftovers));
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_EQ(leftovers[0].file, tree.Path("C/f.txt"));
  EXPECT_EQ(leftovers[0].size, old.size());
  EXPECT_EQ(leftovers[0].state, LeftoverState::Changed);

  // The result counts the copies still left over. Passing false does not touch a changed file;
  // passing true, further down, puts the old bytes over it.
  EXPECT_EQ(RestoreLeftoverBackups(false), 1u);
  EXPECT_EQ(tree.Read("C/f.txt"), edited);
  ASSERT_EQ(Copies().size(), 1u);
  const std::string copy = BackupPath() + "/" + Copies()[0];
  EXPECT_TRUE(Told(tree.Path("C/f.txt") +
                   " changed since a write into it was interrupted; its "
                   "old bytes are kept in " +
                   copy));

  // Its later rewrites go ahead, and do not make the copy look like one to put back unasked.
  ASSERT_TRUE(RewriteFile("C:\\f.txt", std::string(5000, 'x')));
  EXPECT_EQ(RestoreLeftoverBackups(false), 1u);
  EXPECT_EQ(tree.Read("C/f.txt"), std::string(5000, 'x'));

  EXPECT_EQ(RestoreLeftoverBackups(true), 0u);
  // The second name shows the old bytes went back into the same file.
  EXPECT_EQ(tree.Read("C/g.txt"), old);
  EXPECT_TRUE(Copies().empty());
}

TEST_F(Backups, LeftoversAreListedAndRestoredByState) {
  const std::string old = "the old bytes of a file written in place";
  InterruptedWrite(old, "new bytes, longer than the old ones were before");
  std::vector<LeftoverBackup> leftovers;
  ASSERT_FALSE(ListLeftoverBackups(leftovers));
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_EQ(leftovers[0].state, LeftoverState::Interrupted);
  EXPECT_EQ(leftovers[0].copy, BackupPath() + "/" + Copies()[0]);

  // Removed and made again under the name: another file now.
  std::filesystem::remove(tree.Path("C/f.txt"));
  tree.Write("C/f.txt", "another file");
  // The same vector is passed again and holds one entry afterwards, so the list is replaced and
  // not added to.
  ASSERT_FALSE(ListLeftoverBackups(leftovers));
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_EQ(leftovers[0].state, LeftoverState::Gone);
  // Even true leaves this copy alone: it belongs to the file that was written, now reachable only
  // as g.txt, and not to whatever has the name f.txt.
  EXPECT_EQ(RestoreLeftoverBackups(true), 1u);
  EXPECT_EQ(tree.Read("C/f.txt"), "another file");

  // Back under its name: put back without asking.
  std::filesystem::rename(tree.Path("C/g.txt"), tree.Path("C/f.txt"));
  EXPECT_EQ(RestoreLeftoverBackups(false), 0u);
  EXPECT_EQ(tree.Read("C/f.txt"), old);
  EXPECT_TRUE(Copies().empty());
  ASSERT_FALSE(ListLeftoverBackups(leftovers));
  EXPECT_TRUE(leftovers.empty());
}

TEST_F(Backups, TheCopyOfAWriteStillRunningIsNoLeftover) {
  const std::string old = "old bytes of a file being written in place";
  TwoNames(old);
  // Taken before Make, so it describes the file as it was before any new bytes went in.
  struct stat status {};
  ASSERT_EQ(::stat(tree.Path("C/f.txt").c_str(), &status), 0);
  {
    // The inner scope sets the copy's lifetime: while the object lives its copy is neither listed
    // nor restored, and leaving the scope removes it from the folder.
    BackupCopy copy;
    RewriteStep step = RewriteStep::None;
    ASSERT_FALSE(copy.Make(tree.Path("C/f.txt"), status, old, "new", step));
    { std::ofstream(tree.Path("C/f.txt"), std::ios::trunc) << "new"; }  // half way, as it were
    std::vector<LeftoverBackup> leftovers;
    ASSERT_FALSE(ListLeftoverBackups(leftovers));
    EXPECT_TRUE(leftovers.empty());
    EXPECT_EQ(RestoreLeftoverBackups(true), 0u);
    EXPECT_EQ(tree.Read("C/f.txt"), "new");
    EXPECT_EQ(Copies().size(), 1u);
  }
  EXPECT_TRUE(Copies().empty());
}

TEST_F(Backups, ACopyWhoseWriteFinishedIsNoLeftoverAndGoesUnasked) {
  const std::string old = "old bytes of a file written in place";
  TwoNames(old);
  struct stat status {};
  ASSERT_EQ(::stat(tree.Path("C/f.txt").c_str(), &status), 0);
  {
    // Killed between the flush of the new bytes and the removal of the copy, as it were.
    BackupCopy copy;
    RewriteStep step = RewriteStep::None;
    ASSERT_FALSE(copy.Make(tree.Path("C/f.txt"), status, old, "new", step));
    { std::ofstream(tree.Path("C/f.txt"), std::ios::trunc) << "new"; }
    fault::FailRewriteStep(RewriteStep::Restore, 1, std::errc::io_error);
    // The injected fault makes PutBack fail, and after that the copy outlives its object, unlike
    // in the test above.
    ASSERT_TRUE(copy.PutBack(-1, old));  // keeps the copy
  }
  ASSERT_EQ(Copies().size(), 1u);
  std::vector<LeftoverBackup> leftovers;
  ASSERT_FALSE(ListLeftoverBackups(leftovers));
  EXPECT_TRUE(leftovers.empty());
  // The file already holds the new bytes that were given to Make, so the copy is dropped without a
  // notice and the old bytes are not put back.
  EXPECT_EQ(RestoreLeftoverBackups(false), 0u);
  EXPECT_EQ(tree.Read("C/f.txt"), "new");
  EXPECT_TRUE(Copies().empty());
  EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace platform
