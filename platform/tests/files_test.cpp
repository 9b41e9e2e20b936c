// Whole-file operations, attributes, safe replacement and the file-fault seam.
#include "platform/files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fault.h"
#include "platform/lines.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

class Files : public platform::testing::DriveTreeTest {
 protected:
  // The mask 07777 drops the file type and keeps the permission bits, so the result compares
  // directly with octal modes such as 0640. Links are followed.
  unsigned ModeOf(std::string_view relative) const {
    struct stat status {};
    ::stat(tree.Path(relative).c_str(), &status);
    return status.st_mode & 07777;
  }
  // Includes names that begin with a dot, so a leftover temp file cannot hide. The order is
  // unspecified; sort before comparing more than one name.
  std::vector<std::string> NamesIn(std::string_view relative) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tree.Path(relative))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(Files, WriteAppendTruncateRead) {
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  // The 0x1A byte is the end-of-file mark of DOS text files and must count as data.
  const std::string binary("a\0\r\n\x1a\xff", 6);
  ASSERT_TRUE(WriteWholeFile("C:\\f.bin", binary));
  ASSERT_TRUE(AppendToFile("C:\\F.BIN", "tail"));
  // 6 bytes written plus 4 appended; F.BIN reached the existing file instead of making a second
  // one.
  EXPECT_EQ(FileLength("C:\\f.bin"), 10);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile("c:\\f.bin", bytes));
  EXPECT_EQ(bytes, binary + "tail");
  ASSERT_TRUE(TruncateFile("C:\\f.bin", 2));
  ASSERT_TRUE(ReadWholeFile("C:\\f.bin", bytes));
  EXPECT_EQ(bytes, std::string("a\0", 2));
  ASSERT_TRUE(WriteWholeFile("C:\\f.bin", "new"));
  EXPECT_EQ(tree.Read("C/f.bin"), "new");
  // Appending creates a missing file, truncating does not.
  EXPECT_TRUE(AppendToFile("C:\\created.txt", "x"));
  EXPECT_FALSE(TruncateFile("C:\\f.bin", -1));
  EXPECT_FALSE(TruncateFile("C:\\missing", 0));
}

TEST_F(Files, MissingFilesAndFolders) {
  // Filled beforehand to show that a failed read leaves the caller's string alone.
  std::string bytes = "kept";
  EXPECT_FALSE(ReadWholeFile("C:\\missing.txt", bytes));
  EXPECT_FALSE(ReadWholeFile("C:\\", bytes));  // a folder is no file
  EXPECT_EQ(bytes, "kept");
  EXPECT_FALSE(WriteWholeFile("C:\\no\\such\\folder.txt", "x"));
  EXPECT_FALSE(WriteWholeFile("Q:\\unmapped.txt", "x"));
  // -1 and not 0, which is the length of an empty file.
  EXPECT_EQ(FileLength("C:\\missing.txt"), -1);
  EXPECT_EQ(FileLength("C:\\"), -1);
  EXPECT_EQ(GetAttributes("C:\\missing.txt"), -1);
}

TEST_F(Files, AFailedReadTellsWhy) {
  tree.Write("C/a.txt", "a");
  std::string bytes;
  std::error_code error;
  ASSERT_TRUE(ReadWholeFile("C:\\a.txt", bytes, error));
  EXPECT_EQ(bytes, "a");
  EXPECT_FALSE(error);
  EXPECT_FALSE(ReadWholeFile("C:\\missing.txt", bytes, error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // Without this the error of the previous read would satisfy the check below.
  error.clear();
  EXPECT_FALSE(ReadWholeFile("C:\\", bytes, error));
  EXPECT_TRUE(error) << "a folder is no file, and never a success";
}

TEST_F(Files, ARoomReadIntoAgainHoldsTheLastFileOnly) {
  // The room is never cleared: what a larger file left behind must not show through.
  tree.Write("C/large.txt", std::string(100000, 'x'));
  tree.Write("C/small.txt", "ab");
  tree.Write("C/empty.txt", "");
  ReadRoom room;
  std::error_code error;
  // The view has to shrink as well as grow: 100000 bytes, then 2, 100000 and 0.
  for (const char* name : {"large.txt", "small.txt", "large.txt", "empty.txt"}) {
    ASSERT_TRUE(ReadWholeFile(std::string("C:\\") + name, room, error)) << name;
    // The comparison sits inside EXPECT_TRUE so that a failure does not print 100000 characters.
    EXPECT_TRUE(room.view() == tree.Read(std::string("C/") + name)) << name;
  }
  EXPECT_FALSE(ReadWholeFile("C:\\missing.txt", room, error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST_F(Files, ExistenceTests) {
  tree.Write("C/file.txt", "x");
  tree.MakeFolder("C/folder");
  ::symlink(tree.Path("C/file.txt").c_str(), tree.Path("C/link-to-file").c_str());
  ::symlink(tree.Path("C/folder").c_str(), tree.Path("C/link-to-folder").c_str());
  ::symlink(tree.Path("C/gone").c_str(), tree.Path("C/dangling").c_str());
  struct Case {
    const char* path;
    bool file, folder;
  };
  // Both functions follow links, so a link counts as what it points to and a dangling one as
  // neither.
  const Case cases[] = {
      {"C:\\file.txt", true, false},     {"C:\\FILE.TXT", true, false},
      {"C:\\folder", false, true},       {"C:\\folder\\", false, true},
      {"C:\\link-to-file", true, false}, {"C:\\link-to-folder", false, true},
      {"C:\\dangling", false, false},    {"C:\\missing", false, false},
      {"Q:\\file.txt", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.file) << c.path;
    EXPECT_EQ(FolderExists(c.path), c.folder) << c.path;
  }
}

TEST_F(Files, ExistingEntriesAreFoundByTheirExactSpellingFirst) {
  tree.Write("C/Mixed/Name.txt", "mixed");
  tree.Write("C/both/name", "lower");
  tree.Write("C/both/NAME", "upper");
  struct Case {
    const char* path;
    const char* contents;  // what a read finds there
  };
  const Case cases[] = {
      {"C:\\Mixed\\Name.txt", "mixed"},  // as written
      {"C:\\MIXED\\name.TXT", "mixed"},  // folder and name resolved by case
      {"C:\\mixed\\Name.txt", "mixed"},  // only the folder resolved
      {"C:\\both\\NAME", "upper"},       // the exact spelling wins over the first listed
      {"C:\\both\\name", "lower"},       //
      {"C:\\BOTH\\NAME", "upper"},       // exact name once the folder is resolved
  };
  for (const Case& c : cases) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(c.path, bytes) && bytes == c.contents) << c.path << ": " << bytes;
    EXPECT_EQ(FileLength(c.path), static_cast<std::int64_t>(std::strlen(c.contents))) << c.path;
    EXPECT_TRUE(FileExists(c.path)) << c.path;
    EXPECT_EQ(GetAttributes(c.path), kAttrNormal) << c.path;
  }
  EXPECT_TRUE(FolderExists("C:\\MIXED\\"));
  std::vector<FolderEntry> entries;
  EXPECT_TRUE(ListFolder("C:\\mixed", "*", EntryFilter::AllFiles, entries));
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_TRUE(SetAttributes("C:\\MIXED\\NAME.TXT", kAttrReadOnly));
  // 0222 selects the write bits of owner, group and others; none may be left.
  EXPECT_EQ(ModeOf("C/Mixed/Name.txt") & 0222, 0u);
  // Needed before the next step, since TruncateFile refuses a read-only file.
  EXPECT_TRUE(SetAttributes("C:\\MIXED\\NAME.TXT", kAttrNormal));
  EXPECT_TRUE(TruncateFile("C:\\MIXED\\NAME.TXT", 2));
  EXPECT_TRUE(CopyFileOver("C:\\mixed\\name.txt", "C:\\Mixed\\copy.txt"));
  // The source had been cut from 5 bytes to 2, so the copy shows that truncation and copying
  // reached the same file.
  EXPECT_EQ(tree.Read("C/Mixed/copy.txt"), "mi");
  EXPECT_TRUE(DeleteFile("C:\\BOTH\\name"));
  EXPECT_FALSE(std::filesystem::exists(tree.Path("C/both/name")));
  EXPECT_EQ(tree.Read("C/both/NAME"), "upper");  // the exact spelling went, not this one
}

TEST(HostFiles, GeneratedFilesWithoutALengthAreReadToTheirEnd) {
  // The kernel's symbol list reports no length and is produced a page or so per read.
  std::ifstream stream("/proc/kallsyms", std::ios::binary);
  if (!stream) GTEST_SKIP() << "no /proc/kallsyms here";
  std::ostringstream expected;
  expected << stream.rdbuf();
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile("/proc/kallsyms", bytes));
  EXPECT_GT(bytes.size(), 4096u);
  // Compared ahead of the contents, so that a short read shows up as two numbers and not as the
  // whole list.
  EXPECT_EQ(bytes.size(), expected.str().size());
  EXPECT_TRUE(bytes == expected.str());
}

TEST_F(Files, Attributes) {
  tree.Write("C/plain.txt", "x");
  tree.Write("C/.hidden", "x");
  tree.Write("C/locked.txt", "x", 0444);
  tree.MakeFolder("C/sub");
  EXPECT_EQ(GetAttributes("C:\\plain.txt"), kAttrNormal);
  EXPECT_EQ(GetAttributes("C:\\.hidden"), kAttrHidden);
  EXPECT_EQ(GetAttributes("C:\\locked.txt"), kAttrReadOnly);
  EXPECT_EQ(GetAttributes("C:\\sub"), kAttrDirectory);
  EXPECT_EQ(GetAttributes("C:\\sub\\"), kAttrDirectory);

  // Only the read-only part has an effect: it is stored as missing write permission, here mode
  // 0444, and the archive bit does not come back.
  ASSERT_TRUE(SetAttributes("C:\\plain.txt", kAttrReadOnly | kAttrArchive));
  EXPECT_EQ(GetAttributes("C:\\plain.txt"), kAttrReadOnly);
  EXPECT_EQ(ModeOf("C/plain.txt"), 0444u);
  ASSERT_TRUE(SetAttributes("C:\\plain.txt", kAttrNormal));
  EXPECT_EQ(GetAttributes("C:\\plain.txt"), kAttrNormal);
  EXPECT_FALSE(SetAttributes("C:\\missing", kAttrNormal));
}

TEST_F(Files, ReadOnlyFilesAreNotWrittenOrDeleted) {
  tree.Write("C/locked.txt", "original", 0444);
  tree.Write("C/source.txt", "source");
  EXPECT_FALSE(WriteWholeFile("C:\\locked.txt", "x"));
  EXPECT_FALSE(AppendToFile("C:\\locked.txt", "x"));
  EXPECT_FALSE(TruncateFile("C:\\locked.txt", 0));
  EXPECT_FALSE(CopyFileOver("C:\\source.txt", "C:\\locked.txt"));
  // POSIX ties deletion to the permissions of the folder, not of the file, so this refusal has to
  // come from DeleteFile itself.
  EXPECT_FALSE(DeleteFile("C:\\locked.txt"));
  EXPECT_FALSE(WriteWholeFile("C:\\locked.txt", "x"));
  EXPECT_EQ(tree.Read("C/locked.txt"), "original");
  EXPECT_TRUE(WriteWholeFile("C:\\source.txt", "saved"));
  EXPECT_TRUE(WriteWholeFile("C:\\new.txt", "new"));
  EXPECT_EQ(tree.Read("C/source.txt") + tree.Read("C/new.txt"), "savednew");
  ASSERT_TRUE(SetAttributes("C:\\locked.txt", kAttrNormal));
  EXPECT_TRUE(DeleteFile("C:\\locked.txt"));
  EXPECT_FALSE(FileExists("C:\\locked.txt"));
}

TEST_F(Files, CopyDeleteAndCreateFolder) {
  tree.Write("C/a.txt", "alpha", 0640);
  tree.Write("C/b.txt", "old and longer");
  EXPECT_TRUE(CopyFileOver("C:\\a.txt", "C:\\b.txt"));
  // The copy must also shorten the target: overwriting 5 of its 14 bytes without that would leave
  // "alphand longer".
  EXPECT_EQ(tree.Read("C/b.txt"), "alpha");
  EXPECT_EQ(ModeOf("C/b.txt"), 0640u);
  EXPECT_TRUE(CopyFileOver("C:\\a.txt", "C:\\new.txt"));
  EXPECT_EQ(tree.Read("C/new.txt"), "alpha");
  EXPECT_FALSE(CopyFileOver("C:\\missing.txt", "C:\\b.txt"));
  EXPECT_FALSE(CopyFileOver("C:\\a.txt", "C:\\A.TXT"));  // onto itself: refused, not emptied
  EXPECT_EQ(tree.Read("C/a.txt"), "alpha");

  EXPECT_TRUE(CreateFolder("C:\\made"));
  EXPECT_TRUE(CreateFolder("C:\\made\\"));  // exists afterwards: true
  EXPECT_TRUE(FolderExists("C:\\made"));
  EXPECT_FALSE(CreateFolder("C:\\no\\two\\levels"));
  // True means that a folder is there afterwards, so a file of that name makes the call fail.
  EXPECT_FALSE(CreateFolder("C:\\a.txt"));

  EXPECT_TRUE(DeleteFile("C:\\B.TXT"));
  EXPECT_FALSE(FileExists("C:\\b.txt"));
  EXPECT_FALSE(DeleteFile("C:\\b.txt"));
  EXPECT_FALSE(DeleteFile("C:\\made"));  // folders are not files
}

TEST_F(Files, ReplaceKeepsPermissionsAndLeavesNoTempFile) {
  tree.Write("C/dir/normal.txt", "old", 0640);
  tree.Write("C/dir/locked.txt", "old", 0444);
  ASSERT_TRUE(ReplaceFileContents("C:\\dir\\normal.txt", "new contents"));
  // Succeeds although the file is read-only, and goes to locked.txt: the listing below shows no
  // second file named LOCKED.txt.
  ASSERT_TRUE(ReplaceFileContents("C:\\dir\\LOCKED.txt", "new too"));
  ASSERT_TRUE(ReplaceFileContents("C:\\dir\\fresh.txt", "fresh"));
  EXPECT_EQ(tree.Read("C/dir/normal.txt"), "new contents");
  EXPECT_EQ(tree.Read("C/dir/locked.txt"), "new too");
  EXPECT_EQ(tree.Read("C/dir/fresh.txt"), "fresh");
  EXPECT_EQ(ModeOf("C/dir/normal.txt"), 0640u);
  EXPECT_EQ(ModeOf("C/dir/locked.txt"), 0444u);
  auto names = NamesIn("C/dir");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fresh.txt", "locked.txt", "normal.txt"}));
}

TEST_F(Files, ReplaceWorksForTheLongestNames) {
  // 255 bytes is the longest name common Linux file systems allow, so a temp name made by
  // lengthening the target's own would be refused.
  const std::string name(255, 'n');
  tree.Write("C/" + name, "old");
  ASSERT_TRUE(ReplaceFileContents("C:\\" + name, "new"));
  EXPECT_EQ(tree.Read("C/" + name), "new");
}

TEST_F(Files, ReplaceThroughALinkReplacesItsTarget) {
  tree.Write("C/real.txt", "old");
  ::symlink(tree.Path("C/real.txt").c_str(), tree.Path("C/link.txt").c_str());
  ASSERT_TRUE(ReplaceFileContents("C:\\link.txt", "new"));
  EXPECT_EQ(tree.Read("C/real.txt"), "new");
  struct stat status {};
  // lstat looks at the link itself. Putting the new file in place of link.txt would have left a
  // plain file here and the old text in real.txt.
  ASSERT_EQ(::lstat(tree.Path("C/link.txt").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_FALSE(ReplaceFileContents("C:\\", "a folder is never replaced"));
}

TEST_F(Files, FailedReplaceLeavesTheOriginalWhole) {
  const std::string original(4096, 'o');
  tree.Write("C/dir/big.txt", original, 0600);
  // A file-size limit makes the write of the temp file fail halfway.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // The 8192 new bytes exceed this limit of 1000, so the write stops partway. Lowering just the
  // soft limit lets it be raised again without privileges.
  small.rlim_cur = 1000;
  // The default action of SIGXFSZ ends the process; with the signal ignored, the write fails with
  // an error instead.
  auto* savedHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool replaced = ReplaceFileContents("C:\\dir\\big.txt", std::string(8192, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedHandler);

  // Checked once limit and handler are restored, so that a failure message written to a file is
  // not cut off by the limit.
  EXPECT_FALSE(replaced);
  EXPECT_EQ(tree.Read("C/dir/big.txt"), original);
  EXPECT_EQ(NamesIn("C/dir"), std::vector<std::string>{"big.txt"});
}

TEST_F(Files, InjectedFaultsFailFromTheNthOperation) {
  tree.Write("C/a.txt", "a\r\nb\r\n");
  std::string bytes;
  std::vector<std::string> lines;
  // Counting starts here: operations 1 and 2 work, the third and later ones fail until
  // ClearFileFaults.
  fault::FailFileOperationsFrom(3);
  EXPECT_TRUE(FileExists("C:\\a.txt"));             // 1
  EXPECT_TRUE(ReadTextLines("C:\\a.txt", lines));   // 2: one operation, though it reads a file
  EXPECT_FALSE(ReadWholeFile("C:\\a.txt", bytes));  // 3
  EXPECT_FALSE(WriteWholeFile("C:\\b.txt", "x"));   // and every one after it
  EXPECT_FALSE(ReplaceFileContents("C:\\a.txt", "x"));
  EXPECT_FALSE(FileExists("C:\\a.txt"));
  EXPECT_EQ(FileLength("C:\\a.txt"), -1);
  fault::ClearFileFaults();
  EXPECT_TRUE(ReadWholeFile("C:\\a.txt", bytes));
  EXPECT_EQ(bytes, "a\r\nb\r\n");
  EXPECT_FALSE(FileExists("C:\\b.txt"));

  // Starts a new count, in which the very first operation fails.
  fault::FailFileOperationsFrom(1);
  std::vector<FolderEntry> entries;
  EXPECT_FALSE(ListFolder("C:\\", "*.*", EntryFilter::AllFiles, entries));
  EXPECT_FALSE(CreateFolder("C:\\x"));
  // Left in force, the faults would also fail the tests that run after this one.
  fault::ClearFileFaults();
}

}  // namespace
}  // namespace platform
