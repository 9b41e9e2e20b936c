// Store files and text files: round trips, the line rules, and files that cannot be read or
// written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "vetch/sslst.h"
#include "vetch/testing.h"
#include "vetch_fixture.h"
#include "vetch_list_helpers.h"

namespace vetch_test {
namespace {

using VetchListFiles = VetchTest;

// Takes lists through files in both formats, text lines and the store format, and compares raw
// bytes on disk with the texts in the list. Files are prepared and read back with plain streams,
// so the check does not depend on the operations under test. The failure tests also pin down what
// happens to the list: a load clears it before reading, while a restore that fails leaves it as it
// was. An OwnedList releases itself at the end of the test body, before the fixture looks for
// leaks.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Opening the stream this way empties an existing file, so a test can call this again to reset its
// content.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(VetchListFiles, SaveWritesEveryTextWithALineEndAndLoadReadsThemBack) {
  const std::string path = Folder() + "lines.txt";
  // The old content is longer than the new, so anything left of it would show after the last line.
  WriteBytes(path, "a much longer old content that must disappear entirely");
  OwnedList list{"first", "", "last"};
  vetch::SsLstSaveFile(list, path);
  EXPECT_EQ(ReadBytes(path), "first\r\n\r\nlast\r\n");
  OwnedList loaded{"stale"};
  vetch::SsLstLoadFile(loaded, path);
  EXPECT_EQ(TextsOf(loaded), (Texts{"first", "", "last"}));
  OwnedList empty;
  vetch::SsLstSaveFile(empty, path);
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchListFiles, LoadFollowsTheTextLineRules) {
  struct Case {
    std::string bytes;
    Texts lines;
  };
  // CR LF ends a line, and so does a CR alone; an LF alone stays part of the text. The byte 0x1a
  // ends the whole input, so "c" and "d" are dropped. A last line needs no line end, and a final
  // CR LF adds no extra entry. The case with a zero byte gives its length of 4, since a plain
  // literal would stop at that byte.
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\rb\r\n", {"a", "b"}},
      {"a\nb\r\n", {"a\nb"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\nb\x1a"
       "c\r\nd",
       {"a", "b"}},
      {"\x1a"
       "after",
       {}},
      {std::string("\0\xe4\r\n", 4), {std::string("\0\xe4", 2)}},
  };
  const std::string path = Folder() + "in.txt";
  OwnedList list;
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    vetch::SsLstLoadFile(list, path);
    EXPECT_EQ(TextsOf(list), c.lines) << c.bytes;
  }
}

TEST_F(VetchListFiles, StoreFileAndRestoreFileRoundTrip) {
  const std::string path = Folder() + "list.data";
  WriteBytes(path, std::string(100, 'x'));
  // The last text contains a line end. Lines of a text file would bring it back as two entries,
  // "b" and "c"; the store format has to keep it as one.
  OwnedList list{"a", "", "b\r\nc"};
  vetch::SsLstStoreFile(list, path);
  EXPECT_EQ(ReadBytes(path), vetch::SsLstStore(list));
  OwnedList restored{"old"};
  vetch::SsLstRestoreFile(restored, path);
  EXPECT_EQ(TextsOf(restored), (Texts{"a", "", "b\r\nc"}));
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchListFiles, MissingFiles) {
  OwnedList list{"kept?"};
  // A missing file restores as an empty list without a report, unlike the load below, which
  // reports 154.
  vetch::SsLstRestoreFile(list, Folder() + "new.data");
  EXPECT_EQ(TextsOf(list), Texts{});
  EXPECT_TRUE(std::filesystem::exists(Folder() + "new.data")) << "restore creates the file";
  EXPECT_EQ(std::filesystem::file_size(Folder() + "new.data"), 0u);
  EXPECT_EQ(Logged(), Messages{});

  vetch::SsLstAdd(list, "entry");
  vetch::SsLstLoadFile(list, Folder() + "missing.txt");
  EXPECT_EQ(TextsOf(list), Texts{}) << "a load clears the list first";
  EXPECT_EQ(Logged(), Messages{"SsLstLoadFile:154"});
}

// Files in a folder that does not exist, a folder where the file should be, a read-only file:
// each operation reports 154 and no file changes.
TEST_F(VetchListFiles, FilesThatCannotBeWrittenOrReadAreReported) {
  const std::string nowhere = Folder() + "no/such/folder/file.txt";
  const std::string folderInstead = Folder() + "sub";
  std::filesystem::create_directory(folderInstead);
  const std::string readOnly = Folder() + "readonly.txt";
  WriteBytes(readOnly, "protected\r\n");
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  OwnedList list{"x"};
  vetch::SsLstSaveFile(list, nowhere);
  vetch::SsLstStoreFile(list, folderInstead);
  vetch::SsLstSaveFile(list, readOnly);
  vetch::SsLstStoreFile(list, readOnly);
  vetch::SsLstRestoreFile(list, nowhere);
  vetch::SsLstRestoreFile(list, folderInstead);
  vetch::SsLstRestoreFile(list, readOnly);  // opened for reading and writing
  EXPECT_EQ(TextsOf(list), Texts{"x"}) << "a failed restore leaves the list";
  // The load comes last because it clears the list even when it fails, which would spoil the check
  // above.
  vetch::SsLstLoadFile(list, folderInstead);
  EXPECT_EQ(Logged(),
            (Messages{"SsLstSaveFile:154", "SsLstStoreFile:154", "SsLstSaveFile:154",
                      "SsLstStoreFile:154", "SsLstRestoreFile:154", "SsLstRestoreFile:154",
                      "SsLstRestoreFile:154", "SsLstLoadFile:154"}));
  EXPECT_EQ(ReadBytes(readOnly), "protected\r\n");
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(VetchListFiles, AFailingWriteLeavesTheOldContent) {
  const std::string path = Folder() + "keep.txt";
  WriteBytes(path, "old\r\n");
  OwnedList list{"new"};
  // Each round moves the first failing file operation one step further, so the write is
  // interrupted at different points. Either call may still succeed, which is why three contents
  // are accepted: the old one, the saved line or the stored list. A mixture or a cut-off file
  // fails.
  for (int failing = 1; failing <= 4; ++failing) {
    platform::fault::FailFileOperationsFrom(failing);
    vetch::SsLstSaveFile(list, path);
    vetch::SsLstStoreFile(list, path);
    platform::fault::ClearFileFaults();
    const std::string content = ReadBytes(path);
    EXPECT_TRUE(content == "old\r\n" || content == "new\r\n" || content == vetch::SsLstStore(list))
        << "never half written: " << content;
    // Without this reset, a new content written in one round would also pass as the result of the
    // next.
    WriteBytes(path, "old\r\n");
  }
}

TEST_F(VetchListFiles, AListThatCannotBeStoredLeavesTheFileAlone) {
  const std::string path = Folder() + "list.data";
  WriteBytes(path, "previous");
  OwnedList list;
  // Set once the list exists, so the allocation that fails is the text record of the entry. The
  // entry is added without it, and SsLstStore then refuses the list with 159 before the file is
  // touched.
  vetch::testing::FailAllocations(1, 1);
  vetch::SsLstAdd(list, "no text record");
  vetch::testing::ClearAllocationFaults();
  vetch::SsLstStoreFile(list, path);
  EXPECT_EQ(ReadBytes(path), "previous");
  EXPECT_EQ(Logged(), (Messages{"SsValNew:158", "SsLstStore:159"}));
}

TEST_F(VetchListFiles, AFailingReadLeavesAnEmptyListBehind) {
  const std::string path = Folder() + "in.txt";
  WriteBytes(path, "a\r\nb\r\n");
  OwnedList list{"x"};
  // Set after the file is written, so only the load is affected. Neither the old entry nor a part
  // of the file may be in the list afterwards.
  platform::fault::FailFileOperationsFrom(1);
  vetch::SsLstLoadFile(list, path);
  platform::fault::ClearFileFaults();
  EXPECT_EQ(TextsOf(list), Texts{});
}

}  // namespace
}  // namespace vetch_test
