// Undo journals: private from their first byte, never written through a planted link, readable up
// to the last whole record after a kill, and kept within their bounds, oldest removed first.
#include "platform/undo_journal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

class UndoJournals : public platform::testing::DriveTreeTest {
 protected:
  UndoJournals() : data_("XDG_DATA_HOME", tree.Path("data")) {}

  static JournalFile File(const std::string& path, std::uint64_t newSize = 3) {
    JournalFile file;
    file.path = path;
    file.hostPath = "/host/" + path;
    file.identity = {7, 42};
    file.oldSize = 5;
    file.newSize = newSize;
    file.newHash = 99;
    return file;
  }
  // A run that keeps one file of size bytes per entry of names.
  static std::string Run(const std::vector<std::string>& names, std::size_t size = 10,
                         const JournalLimits& limits = {}) {
    JournalWriter writer;
    EXPECT_FALSE(writer.Begin(limits, "C:\\src", "old", "new"));
    for (const std::string& name : names) {
      EXPECT_FALSE(writer.Keep(File(name), std::string(size, 'x')));
    }
    return writer.name();
  }
  std::vector<JournalRun> Runs() const {
    std::vector<JournalRun> runs;
    EXPECT_FALSE(ListJournalRuns(runs));
    return runs;
  }
  static unsigned ModeOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
  }
  std::string UndoPath(const std::string& below = "") const {
    return tree.Path("data/workbench/undo") + (below.empty() ? "" : "/" + below);
  }

 private:
  platform::testing::ScopedEnv data_;
};

TEST_F(UndoJournals, KeepsEveryFileAndItsBytesPrivately) {
  JournalWriter writer;
  ASSERT_FALSE(writer.Begin({}, "C:\\src", "alt", "neu"));
  JournalFile first = File("a.txt");
  ASSERT_FALSE(writer.Keep(first, "old bytes of a"));
  ASSERT_FALSE(writer.Keep(File("sub\\b\nc.txt"), std::string("\0:\n7:", 5)));

  const std::vector<JournalRun> runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  const JournalRun& run = runs[0];
  EXPECT_EQ(run.name, writer.name());
  EXPECT_EQ(run.folder, "C:\\src");
  EXPECT_EQ(run.find, "alt");
  EXPECT_EQ(run.replacement, "neu");
  EXPECT_LE(std::abs(run.time - static_cast<std::int64_t>(std::time(nullptr))), 60);
  EXPECT_FALSE(run.undone);
  ASSERT_EQ(run.files.size(), 2u);
  EXPECT_EQ(run.files[0].hostPath, "/host/a.txt");
  EXPECT_EQ(run.files[0].identity, (FileIdentity{7, 42}));
  EXPECT_EQ(run.files[0].newHash, 99u);
  EXPECT_EQ(run.files[1].path, "sub\\b\nc.txt");
  std::string stored;
  ASSERT_FALSE(ReadJournalBytes(run.name, run.files[0], stored));
  EXPECT_EQ(stored, "old bytes of a");
  ASSERT_FALSE(ReadJournalBytes(run.name, run.files[1], stored));
  EXPECT_EQ(stored, std::string("\0:\n7:", 5));

  EXPECT_EQ(ModeOf(UndoPath()), 0700u);
  EXPECT_EQ(ModeOf(UndoPath(run.name)), 0700u);
  EXPECT_EQ(ModeOf(UndoPath(run.name + "/journal")), 0600u);

  ASSERT_FALSE(MarkJournalUndone(run.name));
  EXPECT_TRUE(Runs()[0].undone);
  EXPECT_EQ(ModeOf(UndoPath(run.name + "/undone")), 0600u);
}

TEST_F(UndoJournals, APlantedLinkIsNeverFollowed) {
  tree.MakeFolder("data/workbench");
  tree.MakeFolder("elsewhere");
  tree.Link(tree.Path("elsewhere"), "data/workbench/undo");
  JournalWriter writer;
  EXPECT_EQ(writer.Begin({}, "C:\\src", "a", "b"), std::errc::operation_not_permitted);
  std::vector<JournalRun> runs;
  EXPECT_EQ(ListJournalRuns(runs), std::errc::operation_not_permitted);
  EXPECT_TRUE(std::filesystem::is_empty(tree.Path("elsewhere")));

  // A folder others may write is refused too; one of the user's is made private.
  std::filesystem::remove(tree.Path("data/workbench/undo"));
  tree.MakeFolder("data/workbench/undo");
  ::chmod(UndoPath().c_str(), 0777);
  EXPECT_EQ(JournalWriter().Begin({}, "C:\\src", "a", "b"), std::errc::operation_not_permitted);
  ::chmod(UndoPath().c_str(), 0755);
  EXPECT_FALSE(JournalWriter().Begin({}, "C:\\src", "a", "b"));
  EXPECT_EQ(ModeOf(UndoPath()), 0700u);
}

TEST_F(UndoJournals, AJournalBeingWrittenOrCutShortByAKillKeepsItsWholeRecords) {
  std::string journal;
  {
    // A run still writing (or killed now): its records, then the zeros written ahead of them.
    JournalWriter writer;
    ASSERT_FALSE(writer.Begin({}, "C:\\src", "old", "new"));
    ASSERT_FALSE(writer.Keep(File("a.txt"), "bytes of a"));
    ASSERT_FALSE(writer.Keep(File("b.txt"), "bytes of b"));
    journal = UndoPath(writer.name() + "/journal");
    EXPECT_GE(std::filesystem::file_size(journal), 1u << 20);
    const std::vector<JournalRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].files.size(), 2u);
  }
  const auto whole = std::filesystem::file_size(journal);
  EXPECT_LT(whole, 1000u);  // the zeros go when the run ends
  // A third record cut short in the middle of its stored bytes.
  std::FILE* file = std::fopen(journal.c_str(), "ab");
  std::fputs("1:F\n5:c.txt\n10:/host/c.txt\n1:7\n2:42\n1:5\n1:3\n2:99\n10:xxx", file);
  std::fclose(file);
  const std::vector<JournalRun> runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].files.size(), 2u);
  EXPECT_EQ(runs[0].files[1].path, "b.txt");
  std::string stored;
  ASSERT_FALSE(ReadJournalBytes(runs[0].name, runs[0].files[1], stored));
  EXPECT_EQ(stored, "bytes of b");
}

TEST_F(UndoJournals, KeepsTheLastRunsOfTheLastDays) {
  JournalLimits limits;
  limits.runs = 3;
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) names.push_back(Run({"f.txt"}, 10, limits));
  const std::vector<JournalRun> runs = Runs();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].name, names[2]);
  EXPECT_EQ(runs[2].name, names[4]);

  // A run older than the bound goes once the next run keeps a file.
  limits.seconds = 0;
  ::sleep(1);
  const std::string last = Run({"f.txt"}, 10, limits);
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_EQ(Runs()[0].name, last);
}

TEST_F(UndoJournals, ARunThatKeepsNoFileLeavesNothingAndTakesNoOtherRunsPlace) {
  JournalLimits limits;
  limits.runs = 2;
  const std::string first = Run({"a.txt"}, 10, limits);
  const std::string second = Run({"b.txt"}, 10, limits);
  Run({}, 10, limits);
  std::vector<JournalRun> runs = Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].name, first);
  EXPECT_EQ(runs[1].name, second);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(UndoPath()), {}), 2);

  // The next run that keeps a file takes the oldest one's place.
  const std::string third = Run({"c.txt"}, 10, limits);
  runs = Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].name, second);
  EXPECT_EQ(runs[1].name, third);
}

TEST_F(UndoJournals, TheSizeBoundRemovesOldestRunsFirstThenKeepsNoMore) {
  JournalLimits limits;
  limits.bytes = 3000;
  const std::string first = Run({"a.txt"}, 1000, limits);
  const std::string second = Run({"b.txt"}, 1000, limits);
  ASSERT_EQ(Runs().size(), 2u);

  JournalWriter writer;
  ASSERT_FALSE(writer.Begin(limits, "C:\\src", "old", "new"));
  // Needs the room of the first run, not of the second.
  ASSERT_FALSE(writer.Keep(File("c.txt"), std::string(1000, 'x')));
  std::vector<JournalRun> runs = Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].name, second);
  // Past the bound even alone: the file is rewritten without its old bytes kept.
  EXPECT_EQ(writer.Keep(File("d.txt"), std::string(5000, 'x')), std::errc::file_too_large);
  ASSERT_FALSE(writer.Keep(File("e.txt"), std::string(10, 'x')));
  runs = Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].name, writer.name());
  ASSERT_EQ(runs[0].files.size(), 2u);
  EXPECT_EQ(runs[0].files[1].path, "e.txt");
  EXPECT_EQ(runs[0].notKept, std::vector<std::string>{"d.txt"});
}

TEST_F(UndoJournals, ARunBeingWrittenIsNeverRemovedByAnother) {
  JournalLimits limits;
  limits.runs = 1;
  JournalWriter writing;
  ASSERT_FALSE(writing.Begin(limits, "C:\\src", "a", "b"));
  Run({"f.txt"}, 10, limits);
  EXPECT_EQ(Runs().size(), 2u);
}

}  // namespace
}  // namespace platform
