// The viewer's plain rules: ConfirmDelete's choice, SaveViewerFile's checks.
#include <gtest/gtest.h>
#include <platform/beep.h>
#include <platform/fault.h>
#include <platform/files.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <trovex/file_text.h>

#include "confirm_delete.h"
#include "read_viewer_file.h"
#include "save_viewer_file.h"
#include "workbench_testing/memory_limit.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex::viewer {
namespace {

using testing::TempTree;

// Tests the decisions around replacing, saving and reading by their visible effects: the returned
// value, the state's fields, the bytes on disk and the number of beeps. The beep counter is read
// before and after a call, so what earlier cases added does not matter. Saving and reading work on
// real files in a TempTree, and platform::fault makes file operations fail on demand. Such a fault
// outlasts the call it was set for, so it has to be cleared before later file access is expected
// to work.
TEST(ConfirmDelete, ChoosesTheReplacementAndAsksOnlyForNothing) {
  struct Case {
    const char* fault;
    bool textEmpty;
    std::string box;
    // No value means the clipboard's text does not fit the code page, which is refused with a
    // beep; an empty string means there is nothing to take and leads to the question.
    std::optional<std::string> clipboard;
    ReplaceScope scope;
    ReplaceChoice expectedChoice;
    std::string expectedText;
    int beeps;
  };
  constexpr ReplaceChoice kReplace = ReplaceChoice::Replace;
  constexpr ReplaceChoice kCancel = ReplaceChoice::Cancel;
  // In batch mode the question answers its default button, No.
  const Case cases[] = {
      {"the box wins over the clipboard", false, "new", "clip", ReplaceScope::One, kReplace, "new",
       0},
      {"an empty box takes the clipboard", false, "", "clip", ReplaceScope::All, kReplace, "clip",
       0},
      {"both empty: the question, answered No", false, "", "", ReplaceScope::One, kCancel, "", 0},
      {"both empty, all parts: the question, answered No", false, "", "", ReplaceScope::All,
       kCancel, "", 0},
      {"an empty text beeps and goes ahead", true, "new", "clip", ReplaceScope::All, kReplace,
       "old", 1},
      {"a clipboard text the code page cannot hold is refused", false, "", std::nullopt,
       ReplaceScope::One, kCancel, "old", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    AppState state;
    // Goes in as "old" and comes out as the chosen replacement. The two cases that beep leave it
    // as it was, whether the choice is Replace or Cancel.
    std::string text = "old";
    const int beepsBefore = platform::BeepCount();
    EXPECT_EQ(ConfirmDelete(c.scope, state, c.textEmpty, c.box, c.clipboard, text),
              c.expectedChoice);
    EXPECT_EQ(text, c.expectedText);
    EXPECT_EQ(platform::BeepCount() - beepsBefore, c.beeps);
    // ReplaceLength follows the text where no beep sounds: 3 for "new", 4 for "clip", and 0 when
    // the question is answered No.
    if (c.beeps == 0) {
      EXPECT_EQ(state.ReplaceLength, c.expectedText.size());
    }
  }
}

// Gives a test its own file tree and a state that claims an edited file is shown.
class SaveViewerFileTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves the test early, so a fault set there cannot reach the next
  // test. The body runs before tree_ is destroyed.
  ~SaveViewerFileTest() override { platform::fault::ClearFileFaults(); }

  AppState StateFor(std::string_view relative) {
    AppState state;
    state.CurrentFile = tree_.Path(relative);
    // Starts as true so that a test can tell a successful save, which clears it, from a refused or
    // failed one, which must keep it.
    state.Modified = true;
    return state;
  }

  TempTree tree_;
};

TEST_F(SaveViewerFileTest, RefusesWithABeepWhereWritingWouldBeWrong) {
  tree_.Write("shown.txt", "old");
  tree_.Write(".hidden.txt", "old");
  struct Case {
    const char* fault;
    std::string file;
    bool partial;
  };
  const Case cases[] = {
      {"no file shown", "", false},
      {"the file has gone", "gone.txt", false},
      {"a hidden file is not found by the plain lookup", ".hidden.txt", false},
      {"text read only in part would cut the file", "shown.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    AppState state = StateFor(c.file);
    // StateFor("") would give the tree's own path; the case needs a state with no path at all.
    if (c.file.empty()) state.CurrentFile.clear();
    const int beepsBefore = platform::BeepCount();
    EXPECT_FALSE(SaveViewerFile(state, "new", c.partial));
    EXPECT_EQ(platform::BeepCount() - beepsBefore, 1);
    EXPECT_TRUE(state.Modified);
  }
  // A refusal must also leave the disk alone: the old contents stay, and the missing file is not
  // created by the attempt.
  EXPECT_EQ(tree_.Read("shown.txt"), "old");
  EXPECT_EQ(tree_.Read(".hidden.txt"), "old");
  EXPECT_FALSE(platform::FileExists(tree_.Path("gone.txt")));

  // A zlib file is never written larger than it is expanded again on reading.
  const std::string packed = testing::ZlibCompress("old");
  tree_.Write("packed.txt", packed);
  AppState state = StateFor("packed.txt");
  state.WasCompressed = true;
  const int beepsBefore = platform::BeepCount();
  // One byte above the limit, the smallest size that has to be refused. WasCompressed brings the
  // limit into play.
  EXPECT_FALSE(SaveViewerFile(state, std::string(kMaxExpandedSize + 1, 'a'), false));
  EXPECT_EQ(platform::BeepCount() - beepsBefore, 1);
  EXPECT_EQ(tree_.Read("packed.txt"), packed);
}

TEST_F(SaveViewerFileTest, WritesReadOnlyAndCompressedFilesBackInTheirForm) {
  tree_.Write("locked.txt", "old");
  tree_.MakeReadOnly("locked.txt");
  AppState plain = StateFor("locked.txt");
  // The length 8 counts the NUL in the middle, so a save that treated the text as a C string would
  // write 3 bytes and fail the next check.
  EXPECT_TRUE(SaveViewerFile(plain, std::string("new\0text", 8), false));
  EXPECT_EQ(tree_.Read("locked.txt"), std::string("new\0text", 8));
  EXPECT_TRUE(tree_.IsReadOnly("locked.txt"));
  EXPECT_FALSE(plain.Modified);

  tree_.Write("packed.txt", testing::ZlibCompress("old text"));
  AppState packed = StateFor("packed.txt");
  packed.WasCompressed = true;
  EXPECT_TRUE(SaveViewerFile(packed, "new text", false));
  const std::string bytes = tree_.Read("packed.txt");
  ASSERT_GE(bytes.size(), 2u);
  // The first two bytes of a zlib stream show that the file was packed again and not written as
  // plain text; decoding it then shows the new contents.
  EXPECT_EQ(bytes.substr(0, 2), "\x78\x9C");
  EXPECT_EQ(DecodeFileText(bytes).text, "new text");
}

// A compression that cannot get the memory it needs gives nothing; writing that nothing would
// empty the file.
TEST_F(SaveViewerFileTest, ACompressionThatFailsLeavesTheFileAlone) {
#ifdef WORKBENCH_SANITIZED
  GTEST_SKIP() << "an address-space limit cannot hold the sanitizers' own reservations";
#endif
  const std::string packed = testing::ZlibCompress("old text");
  tree_.Write("packed.txt", packed);
  AppState state = StateFor("packed.txt");
  state.WasCompressed = true;
  // The limit would starve the rest of the test program, so it is set in a child process. The
  // outcome comes back as the exit status, 0 when the save was refused, Modified was kept and one
  // beep sounded.
  const int status = workbench::testing::ExitStatusInChild([&] {
    // The 64 MiB text exists before MappedBytes is read, so the 96 MiB come on top of it: a copy
    // takes 64 and leaves 32 for everything else.
    const std::string text(64 << 20, 'w');
    // Room for a copy of the text, not for the compression's output beside it.
    workbench::testing::LimitAddressSpace(workbench::testing::MappedBytes() + (96 << 20));
    const int beepsBefore = platform::BeepCount();
    const bool saved = SaveViewerFile(state, text, false);
    return !saved && state.Modified && platform::BeepCount() == beepsBefore + 1 ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(tree_.Read("packed.txt"), packed);
}

TEST_F(SaveViewerFileTest, AFailedWriteLeavesTheFileAndModified) {
  tree_.Write("shown.txt", "old");
  // A save has to lift the write protection first, so the failure comes at a moment when the
  // protection must also be put back.
  tree_.MakeReadOnly("shown.txt");
  AppState state = StateFor("shown.txt");
  // The write fails half way, as a full disk would.
  platform::fault::FailRewriteStep(platform::RewriteStep::Write);
  EXPECT_FALSE(SaveViewerFile(state, "new", false));
  platform::fault::ClearFileFaults();
  EXPECT_EQ(tree_.Read("shown.txt"), "old");
  EXPECT_TRUE(tree_.IsReadOnly("shown.txt"));
  EXPECT_TRUE(state.Modified);
}

TEST_F(SaveViewerFileTest, KeepsTheExactPermissionBits) {
  tree_.Write("shared.txt", "old");
  const std::string host = tree_.Path("shared.txt");
  // The owner may not write but the group may. Putting back a mere read-only flag could drop the
  // group's write bit and give 0444, so the exact mode is compared.
  ASSERT_EQ(::chmod(host.c_str(), 0464), 0);
  AppState state = StateFor("shared.txt");
  EXPECT_TRUE(SaveViewerFile(state, "new", false));
  struct stat status {};
  ASSERT_EQ(::stat(host.c_str(), &status), 0);
  // The mask drops the file type that st_mode also holds and keeps the permission bits with
  // set-user-ID, set-group-ID and sticky.
  EXPECT_EQ(status.st_mode & 07777, 0464u);
  EXPECT_EQ(tree_.Read("shared.txt"), "new");
}

TEST(ReadViewerFile, GivesAnEmptyTextNeverToBeSavedWhenTheFileCannotBeRead) {
  TempTree tree;
  tree.Write("a.txt", "text");
  EXPECT_EQ(ReadViewerFile(tree.Path("a.txt")).text, "text");
  const FileText missing = ReadViewerFile(tree.Path("missing.txt"));
  EXPECT_TRUE(missing.text.empty());
  EXPECT_FALSE(missing.compressed);
  // This flag tells a file that could not be read from one that is empty. Passed on to
  // SaveViewerFile it makes the save refuse, so the empty text cannot replace the file.
  EXPECT_TRUE(missing.partial);
}

TEST(ReadViewerFile, TriesAgainWhileTheFileCannotBeReadForAMoment) {
  TempTree tree;
  tree.Write("a.txt", "text");
  // One failure fewer than there are attempts, so the last one succeeds; the second half of the
  // test uses up all of them.
  platform::fault::FailNextFileOperations(kReadAttempts - 1);
  const FileText last = ReadViewerFile(tree.Path("a.txt"));
  EXPECT_EQ(last.text, "text") << "read at the last attempt";
  EXPECT_FALSE(last.partial);
  platform::fault::FailNextFileOperations(kReadAttempts);
  EXPECT_TRUE(ReadViewerFile(tree.Path("a.txt")).partial) << "every attempt failed";
  // Drops whatever faults are left, so the last read shows that an earlier failure has no lasting
  // effect.
  platform::fault::ClearFileFaults();
  EXPECT_EQ(ReadViewerFile(tree.Path("a.txt")).text, "text");
}

}  // namespace
}  // namespace trovex::viewer
