// RewriteFile: permission first, a rename only where it keeps what the file is, in place behind a
// backup otherwise, and every failed step leaving the old content whole.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/fault.h"
#include "platform/files.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

class SafeRewrite : public platform::testing::DriveTreeTest {
 protected:
  // Backup copies are kept below XDG_DATA_HOME, so this puts them inside the tree, where Backups()
  // can list them.
  SafeRewrite() : data_("XDG_DATA_HOME", tree.Path("data")) {}
  // Faults and hooks outlive the call they were set for. Clearing them here covers a test that a
  // failed ASSERT leaves early, which would otherwise pass them on to the next test.
  ~SafeRewrite() override { fault::ClearFileFaults(); }

  struct stat StatOf(std::string_view relative) const {
    // The result of stat is not checked, so a missing file gives a structure full of zeros.
    struct stat status {};
    ::stat(tree.Path(relative).c_str(), &status);
    return status;
  }
  std::vector<std::string> NamesIn(std::string_view relative) const {
    std::vector<std::string> names;
    std::error_code ignored;
    // With an error code the iterator of a missing folder is simply empty instead of throwing.
    // Backups() relies on this when no backup folder was ever made.
    for (const auto& entry : std::filesystem::directory_iterator(tree.Path(relative), ignored)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Backups() const { return NamesIn("data/workbench/backup"); }

  // Runs body in a child process and returns its exit status (-signal when a signal ended it).
  static int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output inherited from the parent, which must run
    // only once, in the parent.
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  platform::testing::ScopedEnv data_;
};

TEST_F(SafeRewrite, RenameKeepsTheExactModeOwnerAndAttributes) {
  struct Case {
    unsigned mode;
    bool readOnly;  // rewritten as read-only (owner without write bit)
  };
  // 0464: group write without owner write must survive (it once came back as 0444).
  for (const Case& c : {Case{0644, false}, Case{0464, true}, Case{0444, true}, Case{0600, false},
                        Case{02775, false}, Case{0640, false}}) {
    SCOPED_TRACE(c.mode);
    tree.Write("C/f.txt", "old", 0644);
    ::chown(tree.Path("C/f.txt").c_str(), 65534, 65534);  // before the mode: it clears set-id bits
    ::chmod(tree.Path("C/f.txt").c_str(), c.mode);
    ::setxattr(tree.Path("C/f.txt").c_str(), "user.note", "kept", 4, 0);
    // The inode number tells the two ways of rewriting apart: a rename brings a new file with a
    // new number, a write in place keeps the old one.
    const ino_t before = StatOf("C/f.txt").st_ino;
    RewriteOptions options;
    options.rewriteReadOnly = c.readOnly;
    const RewriteResult result = RewriteFile("C:\\f.txt", "new content", options);
    ASSERT_TRUE(result) << result.error.message();
    const struct stat after = StatOf("C/f.txt");
    EXPECT_EQ(tree.Read("C/f.txt"), "new content");
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_NE(after.st_ino, before);  // a rename, not a write in place
    // The attribute is stored as four bytes without a closing NUL. The zeroed buffer supplies it,
    // so the value can be compared as a string.
    char value[8] = {};
    // Not every file system holds user attributes. Where the read fails, the check is left out.
    if (::getxattr(tree.Path("C/f.txt").c_str(), "user.note", value, sizeof value) >= 0) {
      EXPECT_STREQ(value, "kept");
    }
    // The temporary file must be gone after the rename, and the rename path leaves no backup.
    EXPECT_EQ(NamesIn("C"), std::vector<std::string>{"f.txt"});
    EXPECT_TRUE(Backups().empty());
  }
}

TEST_F(SafeRewrite, AccessControlListsAreCopiedAndNoneIsInherited) {
  // group::r-- with mask rw- and a named user: mode 0664, where the group itself may not write.
  struct Entry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  const std::uint32_t version = 2;
  // With a mask present, the group bits of the file mode show the mask and not the group's own
  // entry: 6 from the mask makes 0664, although the group has 4. A copy of the mode alone would
  // thus give the group write permission, so the list itself has to be carried over.
  const Entry entries[] = {
      {0x01, 6, ~0u}, {0x02, 6, 1234}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
  // The attribute is a 4-byte version followed by 8 bytes for each entry, here 4 + 5 * 8 = 44. The
  // fields are appended one at a time to give exactly that layout.
  std::string acl(reinterpret_cast<const char*>(&version), 4);
  for (const Entry& e : entries) {
    acl.append(reinterpret_cast<const char*>(&e.tag), 2);
    acl.append(reinterpret_cast<const char*>(&e.perm), 2);
    acl.append(reinterpret_cast<const char*>(&e.id), 4);
  }
  tree.Write("C/acl.txt", "old", 0644);
  tree.Write("C/plain.txt", "old", 0640);
  const std::string path = tree.Path("C/acl.txt");
  if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "no ACLs here";
  }
  // A default ACL on the folder would give a new file an ACL the plain file does not have.
  const Entry defaults[] = {{0x01, 6, ~0u}, {0x04, 6, ~0u}, {0x20, 6, ~0u}};
  std::string defaultAcl(reinterpret_cast<const char*>(&version), 4);
  for (const Entry& e : defaults) {
    defaultAcl.append(reinterpret_cast<const char*>(&e.tag), 2);
    defaultAcl.append(reinterpret_cast<const char*>(&e.perm), 2);
    defaultAcl.append(reinterpret_cast<const char*>(&e.id), 4);
  }
  // A failure here is a real one, since the call above has already shown that the file system
  // supports these lists.
  ASSERT_EQ(::setxattr(tree.Path("C").c_str(), "system.posix_acl_default", defaultAcl.data(),
                       defaultAcl.size(), 0),
            0);
  const unsigned mode = StatOf("C/acl.txt").st_mode & 07777;
  ASSERT_TRUE(RewriteFile("C:\\acl.txt", "new"));
  ASSERT_TRUE(RewriteFile("C:\\plain.txt", "new"));
  EXPECT_EQ(StatOf("C/acl.txt").st_mode & 07777, mode);
  EXPECT_EQ(StatOf("C/plain.txt").st_mode & 07777, 0640u);
  std::string copied(acl.size(), '\0');
  ASSERT_EQ(::getxattr(path.c_str(), "system.posix_acl_access", copied.data(), copied.size()),
            static_cast<ssize_t>(acl.size()));
  EXPECT_EQ(copied, acl);
  // Asking with a null buffer returns the size of the attribute, or a negative result when there
  // is none. The plain file must not have picked up the folder's default list.
  EXPECT_LT(::getxattr(tree.Path("C/plain.txt").c_str(), "system.posix_acl_access", nullptr, 0), 0);
}

TEST_F(SafeRewrite, AFileWithSeveralNamesIsWrittenInPlaceBehindABackup) {
  tree.Write("C/a.txt", "old and longer", 0640);
  ASSERT_EQ(::link(tree.Path("C/a.txt").c_str(), tree.Path("C/b.txt").c_str()), 0);
  const ino_t before = StatOf("C/a.txt").st_ino;
  // The first content is shorter than the 14 old bytes, so the tail has to be cut off. The second
  // is longer, so the file has to grow. Both are read back through the other name, which would
  // still show the old text if a rename had separated the two.
  for (std::string_view content : {"new", "a much longer new content"}) {
    ASSERT_TRUE(RewriteFile("C:\\a.txt", content));
    EXPECT_EQ(tree.Read("C/b.txt"), content);
  }
  EXPECT_EQ(StatOf("C/a.txt").st_ino, before);
  EXPECT_EQ(StatOf("C/a.txt").st_nlink, 2u);
  EXPECT_EQ(StatOf("C/a.txt").st_mode & 07777, 0640u);
  // The backup is needed only while the write is under way and is removed once it has succeeded.
  EXPECT_TRUE(Backups().empty());
}

TEST_F(SafeRewrite, EveryFailedStepLeavesTheOldContent) {
  struct Case {
    const char* what;
    bool inPlace;  // the file has a second name, so it is written in place
    RewriteStep step;
    // Says which pass through the step fails. In place, the first Write and Flush belong to the
    // backup and the second to the file itself, so occurrence 2 fails after the file has been
    // touched and needs the undo.
    int occurrence;
    RewriteStep reported;
  };
  const Case cases[] = {
      {"lookup", false, RewriteStep::Check, 1, RewriteStep::Check},
      {"temporary file", false, RewriteStep::Create, 1, RewriteStep::Create},
      {"temporary write", false, RewriteStep::Write, 1, RewriteStep::Write},
      {"temporary flush", false, RewriteStep::Flush, 1, RewriteStep::Flush},
      {"rename", false, RewriteStep::Rename, 1, RewriteStep::Rename},
      {"backup file", true, RewriteStep::Backup, 1, RewriteStep::Backup},
      {"backup write", true, RewriteStep::Write, 1, RewriteStep::Write},
      {"backup flush", true, RewriteStep::Flush, 1, RewriteStep::Flush},
      {"write in place, half done, undone", true, RewriteStep::Write, 2, RewriteStep::Write},
      {"flush in place, undone", true, RewriteStep::Flush, 2, RewriteStep::Flush},
  };
  // Old and new content differ in every byte and in length, 5000 against 9000. A partial write or
  // an undo that forgets to cut the file back would both show.
  const std::string old(5000, 'o');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(tree.Path("C"));
    // Read-only where a non-root owner may rewrite it (by rename); in place only root could.
    const unsigned mode = c.inPlace ? 0644 : 0444;
    tree.Write("C/f.txt", old, mode);
    if (c.inPlace) ::link(tree.Path("C/f.txt").c_str(), tree.Path("C/g.txt").c_str());
    fault::FailRewriteStep(c.step, c.occurrence);
    RewriteOptions options;
    options.rewriteReadOnly = true;
    const RewriteResult result = RewriteFile("C:\\f.txt", std::string(9000, 'n'), options);
    // Cleared before the checks, so that no fault is left for the next case.
    fault::ClearFileFaults();
    EXPECT_FALSE(result);
    EXPECT_EQ(result.step, c.reported);
    // This is the error that an injected fault reports when the test names no other.
    EXPECT_EQ(result.error, std::errc::no_space_on_device);
    EXPECT_EQ(tree.Read("C/f.txt"), old);
    EXPECT_EQ(StatOf("C/f.txt").st_mode & 07777, mode);   // never lifted, not even for a moment
    EXPECT_EQ(NamesIn("C").size(), c.inPlace ? 2u : 1u);  // no temporary file left
    EXPECT_TRUE(Backups().empty());
  }
}

TEST_F(SafeRewrite, AFailedUndoKeepsTheBackupCopy) {
  tree.Write("C/f.txt", "the old bytes", 0644);
  ::link(tree.Path("C/f.txt").c_str(), tree.Path("C/g.txt").c_str());
  fault::FailRewriteStep(RewriteStep::Write, 2);
  // The second Write is the one to the file itself. It fails halfway, and then putting the old
  // bytes back fails as well, with a different error so that the two can be told apart.
  fault::FailRewriteStep(RewriteStep::Restore, 1, std::errc::io_error);
  const RewriteResult result = RewriteFile("C:\\f.txt", "new bytes, half of them written");
  // The failed undo is reported instead of the write that caused it, because the file may now be
  // damaged and the backup holds the only whole copy.
  EXPECT_EQ(result.step, RewriteStep::Restore);
  EXPECT_EQ(result.error, std::errc::io_error);
  const std::vector<std::string> backups = Backups();
  // The backup is normally removed at the end, but here it has to stay.
  ASSERT_EQ(backups.size(), 1u);
  const std::string copy = tree.Read("data/workbench/backup/" + backups[0]);
  // The old bytes, then the new ones: a later run tells an interrupted write from a change.
  EXPECT_TRUE(copy.ends_with("\nthe old bytesnew bytes, half of them written")) << copy;
  EXPECT_NE(copy.find(tree.Path("C/f.txt")), std::string::npos);  // which file it belongs to
  EXPECT_EQ(StatOf("data/workbench/backup").st_mode & 0777, 0700u);
}

TEST_F(SafeRewrite, AFileTheUserMayNotWriteIsNeverRewritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  // root's 0644 file in a folder everybody may write, rewritten by another user.
  ::chmod(tree.Root().c_str(), 0755);
  // The folder lets everybody write, so the system itself would allow another user to rename a new
  // file over this one. Only the check of the file's own permission can refuse it.
  tree.Write("C/root.txt", "root's", 0644);
  ::chmod(tree.Path("C").c_str(), 0777);
  tree.Write("C/theirs.txt", "nobody's", 0444);
  ::chown(tree.Path("C/theirs.txt").c_str(), 65534, 65534);
  const int status = InChild([] {
    // The group is changed first, because after giving up root the process may no longer change
    // it. A result of 2 marks a failed setup, apart from a failed check.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 2;
    RewriteOptions options;
    options.rewriteReadOnly = true;
    const RewriteResult refused = RewriteFile("C:\\root.txt", "taken over", options);
    // The owner may rewrite a 0444 file when the option asks for it. The call after this one
    // leaves the option out and must be refused.
    const RewriteResult unlocked = RewriteFile("C:\\theirs.txt", "own file", options);
    const bool saved = static_cast<bool>(RewriteFile("C:\\theirs.txt", "x"));
    return refused.step == RewriteStep::Check && refused.error == std::errc::permission_denied &&
                   unlocked && !saved
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(tree.Read("C/root.txt"), "root's");
  EXPECT_EQ(StatOf("C/root.txt").st_uid, 0u);
  EXPECT_EQ(tree.Read("C/theirs.txt"), "own file");
  EXPECT_EQ(StatOf("C/theirs.txt").st_mode & 07777, 0444u);
}

TEST_F(SafeRewrite, OnlyTheExpectedFileIsRewritten) {
  tree.Write("C/a.txt", "a");
  tree.Write("C/other.txt", "other");
  FileIdentity identity;
  ASSERT_TRUE(IdentifyFile("C:\\a.txt", identity));
  RewriteOptions options;
  // The rewrite goes ahead only if the path still leads to the file identified above.
  options.expected = identity;
  options.spelling = Spelling::Exact;

  // The same file now differs from the requested name only in case. A lookup that ignores case
  // would find it, and its identity would even match, so the exact spelling is what makes it count
  // as vanished.
  std::filesystem::rename(tree.Path("C/a.txt"), tree.Path("C/A.txt"));
  const std::error_code vanished = RewriteFile("C:\\a.txt", "x", options).error;
  EXPECT_EQ(vanished, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(NamesAnotherFile(vanished));
  EXPECT_FALSE(std::filesystem::exists(tree.Path("C/a.txt")));  // vanished: never created
  EXPECT_EQ(tree.Read("C/A.txt"), "a");                         // nor its case twin taken
  EXPECT_FALSE(IdentifyFile("C:\\a.txt", identity, Spelling::Exact));

  // Now the name exists again but belongs to a different file. That is reported as its own kind of
  // error, distinct from a missing file.
  std::filesystem::rename(tree.Path("C/other.txt"), tree.Path("C/a.txt"));
  EXPECT_TRUE(NamesAnotherFile(RewriteFile("C:\\a.txt", "x", options).error));
  EXPECT_EQ(tree.Read("C/a.txt"), "other");
}

TEST_F(SafeRewrite, PipesAndFoldersAreNeitherReadNorWrittenAndNothingWaits) {
  tree.MakeFolder("C/dir");
  // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
  // here, so code that waits would hang the test.
  ASSERT_EQ(::mkfifo(tree.Path("C/pipe.txt").c_str(), 0644), 0);
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile("C:\\pipe.txt", bytes));
  EXPECT_FALSE(ReadWholeFile("C:\\dir", bytes));
  EXPECT_EQ(RewriteFile("C:\\pipe.txt", "x").step, RewriteStep::Check);
  EXPECT_EQ(RewriteFile("C:\\dir", "x").error, std::errc::is_a_directory);
}

TEST_F(SafeRewrite, OnlyTemporaryFilesOfKilledRewritesAreSweptAndEachRemovalIsLogged) {
  ::chmod(tree.Path("C").c_str(), 0755);
  tree.Write("C/f.txt", "old");
  // A rewrite killed after its temporary file exists leaves that file behind.
  const int killed = InChild([] {
    // The hook ends the child at the Write step, when the temporary file already exists and
    // nothing can clean it up.
    fault::OnRewriteStep([](RewriteStep step, int) {
      if (step == RewriteStep::Write) ::_exit(9);
    });
    RewriteFile("C:\\f.txt", "new");
    return 0;
  });
  ASSERT_EQ(killed, 9);
  std::vector<std::string> names = NamesIn("C");
  ASSERT_EQ(names.size(), 2u);
  // Names are sorted and "." comes before "f", so the leftover is the first of the two.
  const std::string left = names[0];
  ASSERT_TRUE(left.starts_with(".f.txt.wb")) << left;
  // Names that merely look like one, with the number of a process that is gone.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  // Each name resembles a temporary file without being one. The last keeps the real leftover's
  // name up to its final hyphen and changes only what follows.
  const std::vector<std::string> lookAlikes = {
      ".diary.wb2023-12", ".f.txt.wb" + std::to_string(gone) + "-3", ".notes.wb", ".x.wb12-a",
      left.substr(0, left.rfind('-')) + "-0123456789abcdef0123456789abcdef"};
  for (const std::string& name : lookAlikes) tree.Write("C/" + name, "keep");
  // One of a rewrite still running is kept too.
  const std::string token = left.substr(left.rfind('-') + 1);
  // The number in the name is that of this test's parent process, which is still running. The mark
  // is set as well, so the running process is the reason for keeping the file.
  const std::string living = ".f.txt.wb" + std::to_string(::getppid()) + "-" + token;
  tree.Write("C/" + living, "in use");
  ::setxattr(tree.Path("C/" + living).c_str(), "user.workbench.temporary", token.data(),
             token.size(), 0);
  // A copy of the real one without its mark is a user's file too.
  tree.Write("C/.g.txt" + left.substr(left.find(".wb")), "keep");

  // In a process of its own, which has not looked at this folder yet.
  const std::string logPath = tree.Path("log");
  ASSERT_EQ(InChild([&] {
              // The removal is logged on standard error, which is sent to a file so that the
              // parent can read it.
              std::freopen(logPath.c_str(), "w", stderr);
              // other.txt does not exist yet. Without an expected identity the call creates it,
              // and working in this folder is what sets off the sweep.
              return RewriteFile("C:\\other.txt", "new") ? 0 : 1;
            }),
            0);
  const std::string log = tree.Read("log");
  names = NamesIn("C");
  EXPECT_EQ(std::count(names.begin(), names.end(), left), 0);
  for (const std::string& name : lookAlikes) {
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_EQ(tree.Read("C/" + name), "keep");
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), living), 1);
  // Five look-alikes and four others make nine. An exact total also catches a new temporary file
  // left behind.
  EXPECT_EQ(names.size(), lookAlikes.size() + 4);  // living, the copy, f.txt, other.txt
  EXPECT_EQ(tree.Read("C/f.txt"), "old");
  EXPECT_NE(log.find(left), std::string::npos) << log;
  // One file was removed, so there is exactly one line.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(SafeRewrite, AFileSizeLimitIsAnErrorNotAKill) {
  const std::string old(4096, 'o');
  tree.Write("C/f.txt", old);
  const int status = InChild([] {
    ::signal(SIGXFSZ, SIG_DFL);
    // By default, a write beyond this limit ends the process with SIGXFSZ. The new content of 8192
    // bytes exceeds the 1000 allowed, so the rewrite has to deal with the signal itself and report
    // EFBIG. A killed child would show as a negative status.
    const rlimit small{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &small);
    const RewriteResult result = RewriteFile("C:\\f.txt", std::string(8192, 'n'));
    return result.step == RewriteStep::Write && result.error.value() == EFBIG ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(tree.Read("C/f.txt"), old);
  EXPECT_EQ(NamesIn("C"), std::vector<std::string>{"f.txt"});
}

TEST_F(SafeRewrite, AFileTooLargeToHoldIsRefusedNotFatal) {
#ifdef WORKBENCH_SANITIZED
  GTEST_SKIP() << "an address-space limit cannot hold the sanitizers' own reservations";
#endif
  { std::ofstream(tree.Path("C/huge.txt")); }
  // Extending the file this way gives it a size of 8 GiB without writing any data, where sparse
  // files are supported.
  if (::truncate(tree.Path("C/huge.txt").c_str(), std::int64_t{8} << 30) != 0) {
    GTEST_SKIP() << "no sparse files here";
  }
  const int status = InChild([] {
    // The child may use 1 GiB of address space, so a buffer for the whole file cannot be
    // allocated. The read has to turn that into ENOMEM instead of letting an exception end the
    // process.
    const rlimit limit{std::uint64_t{1} << 30, std::uint64_t{1} << 30};
    ::setrlimit(RLIMIT_AS, &limit);
    std::string bytes;
    return !ReadWholeFile("C:\\huge.txt", bytes) && errno == ENOMEM ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

// The hooks after the checks and before the rename or the write in place: another process acting
// at the worst moment.
TEST_F(SafeRewrite, AFolderSwappedForALinkAfterTheChecksIsNeverWrittenThrough) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "by rename");
    std::filesystem::remove_all(tree.Path("C"));
    tree.Write("C/atk/d/conf.txt", "OLD");
    if (inPlace) ::link(tree.Path("C/atk/d/conf.txt").c_str(), tree.Path("C/atk/d/b.txt").c_str());
    tree.Write("C/victim/conf.txt", "victim's");
    ::symlink("../victim", tree.Path("C/atk/L").c_str());
    // Right after the checks, the folder d and the link L exchange names in one step. The path now
    // leads to the victim folder, where a file of the same name is waiting. Going through the path
    // again would hit that file, so the rewrite has to stay with the folder it checked.
    fault::OnRewriteStep([&](RewriteStep step, int) {
      if (step != RewriteStep::Check) return;
      ::renameat2(AT_FDCWD, tree.Path("C/atk/d").c_str(), AT_FDCWD, tree.Path("C/atk/L").c_str(),
                  RENAME_EXCHANGE);
    });
    // The result is not looked at, because both success and refusal are allowed. What counts is
    // which files changed.
    RewriteFile("C:\\atk\\d\\conf.txt", "NEW");
    fault::ClearFileFaults();
    EXPECT_EQ(tree.Read("C/victim/conf.txt"), "victim's");
    EXPECT_EQ(NamesIn("C/victim"), std::vector<std::string>{"conf.txt"});
    // The folder itself, now named L, got the new content or kept the old.
    const std::string content = tree.Read("C/atk/L/conf.txt");
    EXPECT_TRUE(content == "NEW" || content == "OLD") << content;
  }
}

TEST_F(SafeRewrite, AChangeOfTheFileBeforeTheRenameOrTheWriteInPlaceLeavesItAlone) {
  struct Case {
    const char* what;
    bool inPlace;
    std::function<void(const std::string&)> change;
  };
  // Writing "X" over the first byte leaves the length at 12, so a comparison of sizes alone would
  // miss it. The last case puts a different file under the same name, as many editors do when they
  // save.
  const Case cases[] = {
      {"appended, by rename", false,
       [](const std::string& path) { std::ofstream(path, std::ios::app) << "APPENDED"; }},
      {"appended, in place", true,
       [](const std::string& path) { std::ofstream(path, std::ios::app) << "APPENDED"; }},
      {"same size, by rename", false,
       [](const std::string& path) { std::ofstream(path, std::ios::in) << "X"; }},
      {"replaced by an editor", false,
       [](const std::string& path) {
         std::ofstream(path + ".new") << "saved by an editor";
         std::filesystem::rename(path + ".new", path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(tree.Path("C"));
    tree.Write("C/f.txt", "the old text");
    if (c.inPlace) ::link(tree.Path("C/f.txt").c_str(), tree.Path("C/g.txt").c_str());
    const std::string path = tree.Path("C/f.txt");
    // The change happens at the Recheck step, after the content was prepared but before the file
    // is replaced or written.
    fault::OnRewriteStep([&](RewriteStep step, int) {
      if (step == RewriteStep::Recheck) c.change(path);
    });
    const RewriteResult result = RewriteFile("C:\\f.txt", "the new text");
    fault::ClearFileFaults();
    EXPECT_EQ(result.step, RewriteStep::Recheck);
    const std::string content = tree.Read("C/f.txt");
    // None of the changes contains the word "new", so finding it would mean that the rewrite had
    // gone through.
    EXPECT_EQ(content.find("new"), std::string::npos) << content;
    EXPECT_EQ(NamesIn("C").size(), c.inPlace ? 2u : 1u);  // no temporary file left
    EXPECT_TRUE(Backups().empty());
  }
}

TEST_F(SafeRewrite, TheTemporaryFileIsPrivateAndFinalBeforeItsFirstByte) {
  ::umask(022);
  struct Case {
    unsigned mode;
    uid_t owner;
  };
  for (const Case& c : {Case{0600, 0}, Case{0640, 65534}, Case{0644, 0}}) {
    SCOPED_TRACE(c.mode);
    tree.Write("C/pw.txt", "pw OLD", 0644);
    ::chown(tree.Path("C/pw.txt").c_str(), c.owner, c.owner);
    ::chmod(tree.Path("C/pw.txt").c_str(), c.mode);
    const ino_t original = StatOf("C/pw.txt").st_ino;
    struct stat atFirstByte {};
    // The hook looks at the open file when the Write step begins, before any content is in it.
    // Checking only the finished file would not do: anyone who opened it while its mode was wider
    // could go on reading through that descriptor.
    fault::OnRewriteStep([&](RewriteStep step, int fd) {
      if (step == RewriteStep::Write) ::fstat(fd, &atFirstByte);
    });
    ASSERT_TRUE(RewriteFile("C:\\pw.txt", "pw NEW"));
    fault::ClearFileFaults();
    // A different inode proves that the hook saw the temporary file and not the original, whose
    // mode and owner would match anyway.
    EXPECT_NE(atFirstByte.st_ino, original);  // the temporary file
    EXPECT_EQ(atFirstByte.st_mode & 07777, c.mode);
    EXPECT_EQ(atFirstByte.st_uid, c.owner);
    EXPECT_EQ(atFirstByte.st_gid, c.owner);
    EXPECT_EQ(tree.Read("C/pw.txt"), "pw NEW");
  }
}

}  // namespace
}  // namespace platform
