// Undo of replace in all files: the journal holds every file's old bytes before it is rewritten,
// and undo gives them back only to files that still hold what the run wrote.
#include "trovex/undo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <platform/fault.h>
#include <platform/undo_journal.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "trovex/file_text.h"
#include "trovex/replace_in_files.h"
#include "workbench_testing/scoped_env.h"
#include "workbench_testing/temp_tree.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex {
namespace {

using testing::TempTree;

// Each test gets a fresh tree to work on and a second one as XDG_DATA_HOME, so the journals of one
// test are not found by another. data_ is declared last: journals already has its root when the
// constructor passes it on, and data_ is destroyed before either folder is removed.
class Undo : public ::testing::Test {
 protected:
  Undo() : data_("XDG_DATA_HOME", journals.Root()) {}
  // A failed ASSERT leaves a test early, past its own clean-up, so faults are cleared here too and
  // cannot reach the next test.
  ~Undo() override { platform::fault::ClearFileFaults(); }

  // Records what the replace run reports, so that a test can look at it after the run has ended.
  struct Run : ReplaceSink {
    std::string run;
    std::error_code journalError;
    std::vector<std::string> done;
    std::map<std::string, std::error_code> notJournaled;
    std::stop_source stop;
    std::size_t stopAfter = 0;  // 0: never

    void JournalBegun(std::string_view name, std::error_code error) override {
      run = name;
      journalError = error;
    }
    void FileDone(std::string_view entry, FileReplaceOutcome outcome, std::error_code) override {
      // Files whose rewrite failed are not counted, so done lists just the files that hold the new
      // text.
      if (FileHoldsReplacement(outcome)) done.emplace_back(entry);
      if (done.size() == stopAfter) stop.request_stop();
    }
    void NotJournaled(std::string_view entry, std::error_code error) override {
      notJournaled.emplace(std::string(entry), error);
    }
  };

  // Replaces "old" with "new" in the given entries, with the journal on. Entries are relative to
  // the tree and use a backslash between folders. The run's name, needed to undo it later, comes
  // back in the result.
  Run Replace(const std::vector<std::string>& entries, std::size_t stopAfter = 0,
              std::uint64_t limit = kDefaultUndoLimit) {
    ReplaceRequest request;
    request.folder = tree.Root();
    request.entries = entries;
    request.find = "old";
    request.replacement = "new";
    request.journal = true;
    request.journalLimit = limit;
    Run run;
    run.stopAfter = stopAfter;
    ReplaceInListedFiles(request, run.stop.get_token(), run);
    EXPECT_FALSE(run.journalError);
    return run;
  }
  // Keys the outcomes by path relative to the tree, so tests can compare them without the random
  // folder name: root\sub\packed.txt becomes sub\packed.txt. Each path is taken to start with the
  // root and a backslash.
  std::map<std::string, UndoOutcome> Outcomes(const UndoReport& report) const {
    std::map<std::string, UndoOutcome> outcomes;
    const std::string prefix = tree.Root() + "\\";
    for (const UndoneFile& file : report.files) {
      outcomes.emplace(file.path.substr(prefix.size()), file.outcome);
    }
    return outcomes;
  }

  TempTree tree;
  TempTree journals{"undo-journals"};

 private:
  workbench::testing::ScopedEnv data_;
};

TEST_F(Undo, PutsBackEveryKindOfFileAsItWas) {
  const std::string packed = testing::ZlibCompress("packed old text");
  tree.Write("plain.txt", "old and old");
  tree.Write("sub/packed.txt", packed);
  tree.Write("locked.txt", "old locked");
  tree.MakeReadOnly("locked.txt");
  tree.Write("empty-after.txt", "old");
  const Run run = Replace({"plain.txt", "sub\\packed.txt", "locked.txt", "empty-after.txt"});
  ASSERT_EQ(run.done.size(), 4u);
  ASSERT_EQ(tree.Read("plain.txt"), "new and new");

  // An empty name leaves the choice of run to undo; the report says which one it took, and that
  // must be the run just made.
  const UndoReport report = UndoReplaceRun("");
  EXPECT_FALSE(report.error);
  EXPECT_EQ(report.run, run.run);
  EXPECT_FALSE(report.alreadyUndone);
  for (const auto& [path, outcome] : Outcomes(report)) {
    EXPECT_EQ(outcome, UndoOutcome::Restored) << path;
  }
  EXPECT_EQ(tree.Read("plain.txt"), "old and old");
  EXPECT_EQ(tree.Read("sub/packed.txt"), packed);  // the very bytes, not a new compression
  EXPECT_EQ(tree.Read("locked.txt"), "old locked");
  EXPECT_TRUE(tree.IsReadOnly("locked.txt"));
  EXPECT_EQ(tree.Read("empty-after.txt"), "old");

  // Marked undone: a second undo does nothing, even to a file rewritten since.
  tree.Write("plain.txt", "new and new");
  // The file again holds exactly what the run wrote, so its content would not hold undo back. Just
  // the mark on the run does.
  const UndoReport again = UndoReplaceRun(run.run);
  EXPECT_TRUE(again.alreadyUndone);
  EXPECT_TRUE(again.files.empty());
  EXPECT_EQ(tree.Read("plain.txt"), "new and new");
}

TEST_F(Undo, TheJournalHoldsAFileBeforeItsRewriteStarts) {
  tree.Write("a.txt", "old a");
  tree.Write("b.txt", "old b");
  tree.Write("c.txt", "old c");
  // b.txt's rewrite fails after the journal has its old bytes: it stays old, and the journal
  // stays usable for the others.
  platform::fault::FailRewriteStep(platform::RewriteStep::Write, 2);
  // The 2 means the second write, which is b.txt's because the entries are handled in this order.
  const Run run = Replace({"a.txt", "b.txt", "c.txt"});
  // Undo passes through the same rewrite steps, so a fault left in place could hit the restore as
  // well.
  platform::fault::ClearFileFaults();
  EXPECT_EQ(run.done, (std::vector<std::string>{"a.txt", "c.txt"}));
  EXPECT_EQ(tree.Read("b.txt"), "old b");
  std::vector<platform::JournalRun> runs;
  ASSERT_FALSE(platform::ListJournalRuns(runs));
  ASSERT_EQ(runs.size(), 1u);
  // Three files, although two were rewritten: b.txt was journaled before its write failed.
  ASSERT_EQ(runs[0].files.size(), 3u);
  EXPECT_EQ(runs[0].files[1].path, tree.Root() + "\\b.txt");

  const UndoReport report = UndoReplaceRun(run.run);
  EXPECT_FALSE(report.error);
  // b.txt still holds its old bytes, so undo finds nothing to put back and reports that as an
  // outcome of its own, not as an error.
  EXPECT_EQ(Outcomes(report),
            (std::map<std::string, UndoOutcome>{{"a.txt", UndoOutcome::Restored},
                                                {"b.txt", UndoOutcome::NotRewritten},
                                                {"c.txt", UndoOutcome::Restored}}));
  EXPECT_EQ(tree.Read("a.txt"), "old a");
  EXPECT_EQ(tree.Read("c.txt"), "old c");
}

// How many files of the report came to outcome.
std::size_t Counted(const UndoReport& report, UndoOutcome outcome) {
  return static_cast<std::size_t>(
      std::count_if(report.files.begin(), report.files.end(),
                    [outcome](const UndoneFile& file) { return file.outcome == outcome; }));
}

TEST_F(Undo, ARunStoppedAfterSomeFilesIsUndoneForThoseFiles) {
  std::vector<std::string> entries;
  for (int i = 0; i < 5; ++i) {
    entries.push_back("f" + std::to_string(i) + ".txt");
    tree.Write(entries.back(), "old " + std::to_string(i));
  }
  const Run run = Replace(entries, 2);
  ASSERT_EQ(run.done.size(), 2u);
  // f2.txt is the first file after the stop; its old text shows that the run ended early.
  ASSERT_EQ(tree.Read("f2.txt"), "old 2");

  const UndoReport report = UndoReplaceRun("");
  EXPECT_FALSE(report.error);
  // Files read ahead of their rewrite are in the journal too, and found as they were.
  EXPECT_EQ(Counted(report, UndoOutcome::Restored), 2u);
  // How many files were read ahead is not fixed, so the test checks no exact number of untouched
  // files, just that each reported file is either restored or was not rewritten.
  EXPECT_EQ(Counted(report, UndoOutcome::Restored) + Counted(report, UndoOutcome::NotRewritten),
            report.files.size());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(tree.Read(entries[static_cast<std::size_t>(i)]), "old " + std::to_string(i));
  }
}

TEST_F(Undo, ARunKilledAfterSomeFilesLeavesAJournalOfThem) {
  std::vector<std::string> entries;
  for (int i = 0; i < 6; ++i) {
    entries.push_back("f" + std::to_string(i) + ".txt");
    tree.Write(entries.back(), "old " + std::to_string(i));
  }
  // SIGKILL cannot be caught, so no destructor or closing step of the run takes place. The signal
  // is sent from within the third FileDone, when f0 to f2 are rewritten and f3 is not.
  struct KilledAfterThree : ReplaceSink {
    int done = 0;
    void FileDone(std::string_view, FileReplaceOutcome, std::error_code) override {
      if (++done == 3) ::kill(::getpid(), SIGKILL);
    }
  };
  // The run happens in a child process, so the kill does not take the test down. The child must
  // not return into the test body: its copies of the fixture's trees would delete the folders that
  // the parent still checks. It ends by the signal or by _exit, which runs no destructors.
  const pid_t child = ::fork();
  if (child == 0) {
    ReplaceRequest request;
    request.folder = tree.Root();
    request.entries = entries;
    request.find = "old";
    request.replacement = "new";
    request.journal = true;
    KilledAfterThree sink;
    ReplaceInListedFiles(request, std::stop_token(), sink);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that got through all six files would exit normally and fail here.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(tree.Read("f2.txt"), "new 2");
  ASSERT_EQ(tree.Read("f3.txt"), "old 3");

  const UndoReport report = UndoReplaceRun("");
  EXPECT_FALSE(report.error);
  // The journal left by the killed process is enough to restore the three rewritten files, even
  // though the run was not brought to an end.
  EXPECT_EQ(Counted(report, UndoOutcome::Restored), 3u);
  EXPECT_EQ(Counted(report, UndoOutcome::Restored) + Counted(report, UndoOutcome::NotRewritten),
            report.files.size());
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tree.Read(entries[static_cast<std::size_t>(i)]), "old " + std::to_string(i));
  }
}

TEST_F(Undo, ARunStillGoingIsNotUndone) {
  tree.Write("a.txt", "old a");
  // Calls undo from inside the run's own callback, while the run still has its journal in use. The
  // report is kept for checking after the run returns.
  struct UndoMidway : ReplaceSink {
    UndoReport report;
    void FileDone(std::string_view, FileReplaceOutcome, std::error_code) override {
      report = UndoReplaceRun("");
    }
  } sink;
  ReplaceRequest request;
  request.folder = tree.Root();
  request.entries = {"a.txt"};
  request.find = "old";
  request.replacement = "new";
  request.journal = true;
  ReplaceInListedFiles(request, std::stop_token(), sink);
  // A busy error rather than a partial undo; the file keeps its new text. If the callback had not
  // been called, the error would be empty and this check would fail.
  EXPECT_EQ(sink.report.error, std::errc::device_or_resource_busy);
  EXPECT_EQ(tree.Read("a.txt"), "new a");
  // The same call succeeds once the run has returned, so the refusal above did not use up the
  // journal.
  EXPECT_FALSE(UndoReplaceRun("").error);
  EXPECT_EQ(tree.Read("a.txt"), "old a");
}

TEST_F(Undo, AFileEditedOrGoneSinceIsLeftAloneAndNamed) {
  tree.Write("kept.txt", "old kept");
  tree.Write("edited.txt", "old edited");
  tree.Write("gone.txt", "old gone");
  tree.Write("replaced.txt", "old replaced");
  tree.Write("linked.txt", "old linked");
  const Run run = Replace({"kept.txt", "edited.txt", "gone.txt", "replaced.txt", "linked.txt"});
  // A link in its place to a file outside the folder that holds what the run wrote.
  TempTree outside;
  // The same bytes the run wrote to linked.txt. A check of the content through the link would
  // pass, so undo has to notice the link itself.
  outside.Write("victim.txt", "new linked");
  std::filesystem::remove(tree.Path("linked.txt"));
  tree.Link(outside.Path("victim.txt"), "linked.txt");
  // Starts like the text the run wrote but goes on, so it no longer matches and must not be
  // overwritten.
  tree.Write("edited.txt", "new edited, and edited by hand");
  std::filesystem::remove(tree.Path("gone.txt"));
  // Another file in its place with the same bytes: what the run wrote is there, so it is put back.
  tree.Write("replaced.txt.new", "new replaced");
  std::filesystem::rename(tree.Path("replaced.txt.new"), tree.Path("replaced.txt"));

  const UndoReport report = UndoReplaceRun("");
  EXPECT_EQ(Outcomes(report),
            (std::map<std::string, UndoOutcome>{{"edited.txt", UndoOutcome::Changed},
                                                {"gone.txt", UndoOutcome::Gone},
                                                {"linked.txt", UndoOutcome::Changed},
                                                {"kept.txt", UndoOutcome::Restored},
                                                {"replaced.txt", UndoOutcome::Restored}}));
  EXPECT_EQ(tree.Read("edited.txt"), "new edited, and edited by hand");
  EXPECT_FALSE(tree.Exists("gone.txt"));
  EXPECT_EQ(outside.Read("victim.txt"), "new linked");
  EXPECT_EQ(tree.Read("kept.txt"), "old kept");
  // The run counts as undone although three of its files were left alone; a second call does not
  // try them again.
  EXPECT_TRUE(UndoReplaceRun(run.run).alreadyUndone);
}

TEST_F(Undo, AnOlderRunLeavesFilesALaterRunChanged) {
  tree.Write("f.txt", "old old");
  // The first run leaves "new new" and the second "new again". Undoing the first therefore finds
  // other bytes than it wrote and reports Changed, while undoing the second still matches and
  // gives back "old again".
  const Run first = Replace({"f.txt"});
  tree.Write("f.txt", "old again");
  const Run second = Replace({"f.txt"});
  ASSERT_NE(first.run, second.run);
  EXPECT_EQ(Outcomes(UndoReplaceRun(first.run)).at("f.txt"), UndoOutcome::Changed);
  EXPECT_EQ(tree.Read("f.txt"), "new again");
  EXPECT_EQ(Outcomes(UndoReplaceRun(second.run)).at("f.txt"), UndoOutcome::Restored);
  EXPECT_EQ(tree.Read("f.txt"), "old again");
  // A name that no run has gives an error and not an empty report.
  EXPECT_EQ(UndoReplaceRun("20000101-000000-001").error, std::errc::no_such_file_or_directory);
}

TEST_F(Undo, FilesPastTheSizeBoundAreRewrittenWithoutAJournalAndSaySo) {
  // Bytes that zlib cannot shrink much.
  std::string noise = "old ";
  // The fixed seed also fixes the text. That matters because "old" could turn up by chance in
  // 20000 random letters, and the last check expects just the leading one to be replaced.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Takes the bits from 16 up, because the low bits of this kind of generator repeat after a
    // short period. A letter out of 26 carries about 4.7 bits, so 20000 of them need some 11750
    // bytes even when packed well, which is more than the limit of 8192 below.
    noise += static_cast<char>('a' + (seed >> 16) % 26);
  }
  tree.Write("small.txt", "old small");
  tree.Write("large.txt", noise);
  const Run run = Replace({"small.txt", "large.txt"}, 0, 8192);
  // The size limit holds back the journal entry, not the replacement: both files are rewritten.
  EXPECT_EQ(run.done.size(), 2u);
  ASSERT_EQ(run.notJournaled.size(), 1u);
  EXPECT_EQ(run.notJournaled.at("large.txt"), std::errc::file_too_large);

  const UndoReport report = UndoReplaceRun("");
  EXPECT_EQ(Outcomes(report),
            (std::map<std::string, UndoOutcome>{{"small.txt", UndoOutcome::Restored}}));
  // Undo names the file it has no old bytes for, so its new text staying in place does not go
  // unnoticed.
  EXPECT_EQ(report.notKept, std::vector<std::string>{tree.Root() + "\\large.txt"});
  EXPECT_EQ(tree.Read("small.txt"), "old small");
  EXPECT_EQ(tree.Read("large.txt"), "new " + noise.substr(4));
}

// Another process swaps the folder of a file for a link to a copy of what the run wrote, either
// while that file is being restored (after its checks) or before undo reaches it. Undo reaches
// every file from the run's folder opened once, folder by folder: the link is never followed,
// wherever it leads.
TEST_F(Undo, AFolderSwappedForALinkIsNeverRestoredThrough) {
  struct Case {
    const char* what;
    int swapAtCheck;  // the restore whose last check swaps the folder: 1 a.txt's, 2 conf.txt's
    bool linkOutside;
  };
  for (const Case c : {Case{"during its restore, link outside", 2, true},
                       Case{"during its restore, link inside", 2, false},
                       Case{"before undo reaches it, link outside", 1, true},
                       Case{"before undo reaches it, link inside", 1, false}}) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh folder, since the one before leaves d and L swapped.
    std::filesystem::remove_all(tree.Path("run"));
    tree.Write("run/a.txt", "old a");
    tree.Write("run/d/conf.txt", "old conf");
    ReplaceRequest request;
    request.folder = tree.Path("run");
    request.entries = {"a.txt", "d\\conf.txt"};
    request.find = "old";
    request.replacement = "new";
    request.journal = true;
    Run run;
    ReplaceInListedFiles(request, std::stop_token(), run);
    ASSERT_EQ(tree.Read("run/d/conf.txt"), "new conf");

    TempTree outside;
    // Both decoys, this one and the one inside the run's folder, hold the very bytes the run
    // wrote. A restore that followed the link would find them matching and turn them into "old
    // conf", which the checks below would show.
    outside.Write("victim/conf.txt", "new conf");
    tree.Write("run/victim/conf.txt", "new conf");
    // The relative target is resolved from the folder the link stands in, so "victim" leads to
    // run/victim.
    tree.Link(c.linkOutside ? outside.Path("victim") : "victim", "run/L");
    int checks = 0;
    // Set after the replace run, so just undo's steps are counted. The counter goes up on Check
    // steps alone, and the swap happens once, when it reaches swapAtCheck. RENAME_EXCHANGE trades
    // the two names in one step: afterwards d is the link and L the real folder, with no moment at
    // which d is absent.
    platform::fault::OnRewriteStep([&](platform::RewriteStep step, int) {
      if (step != platform::RewriteStep::Check || ++checks != c.swapAtCheck) return;
      ::renameat2(AT_FDCWD, tree.Path("run/d").c_str(), AT_FDCWD, tree.Path("run/L").c_str(),
                  RENAME_EXCHANGE);
    });
    const UndoReport report = UndoReplaceRun(run.run);
    // The hook refers to checks and c, which end with this turn of the loop, so it must be removed
    // before then.
    platform::fault::ClearFileFaults();
    ASSERT_EQ(report.files.size(), 2u);
    // a.txt lies directly in the run's folder, which the swap does not replace, so it is restored
    // even when the swap comes at its own check.
    EXPECT_EQ(report.files[0].outcome, UndoOutcome::Restored);
    EXPECT_EQ(outside.Read("victim/conf.txt"), "new conf");
    EXPECT_EQ(tree.Read("run/victim/conf.txt"), "new conf");
    // The folder itself, now named L: restored through the folder opened before the swap, or
    // left alone when undo came to it only after the swap.
    const bool restored = c.swapAtCheck == 2;
    // With the swap at check 2, d was already open and the restore reaches the real folder under
    // its new name. With the swap at check 1, d is a link by the time undo comes to it, and the
    // file counts as gone.
    EXPECT_EQ(report.files[1].outcome, restored ? UndoOutcome::Restored : UndoOutcome::Gone);
    EXPECT_EQ(tree.Read("run/L/conf.txt"), restored ? "old conf" : "new conf");
  }
}

}  // namespace
}  // namespace trovex
