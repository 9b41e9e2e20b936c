// Replacing in all listed files: every kind of file, attributes, and files that must not be lost.
#include "trovex/replace_in_files.h"

#include <gtest/gtest.h>
#include <platform/codepage.h>
#include <platform/fault.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "trovex/file_text.h"
#include "workbench_testing/memory_limit.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex {
namespace {

using testing::TempTree;
using testing::ZlibCompress;

// Runs ReplaceInListedFiles over temporary trees and checks the outcomes reported for entries
// together with the bytes left on disk. A ReplaceRun is its own sink and does the whole run in its
// constructor, so its maps can be read as soon as it exists. Files, links and injected faults
// therefore have to be in place before it is constructed, and the faults are cleared right after.
struct ReplaceRun : ReplaceSink {
  std::map<std::string, FileReplaceOutcome> outcomes;
  std::map<std::string, std::error_code> errors;
  // A counter rather than a flag, so a test that expects 1 fails on a second call as well as on a
  // missing one.
  int finished = 0;

  // The members have their initial values before this body runs, so the callbacks can fill them
  // while ReplaceInListedFiles is still working.
  ReplaceRun(const TempTree& tree, const std::vector<std::string>& entries, std::string_view find,
             std::string_view replacement, bool wholeWord = false,
             CaseMode caseMode = CaseMode::IgnoreCase) {
    ReplaceRequest request;
    request.folder = tree.Root();
    request.entries = entries;
    // The cases are written in Windows-1252, as the files they change.
    request.find = platform::AnsiToUtf8(find);
    request.replacement = platform::AnsiToUtf8(replacement);
    request.wholeWord = wholeWord;
    request.caseMode = caseMode;
    // A default-made stop_token can never ask for a stop, so these runs go through the whole list.
    ReplaceInListedFiles(request, std::stop_token(), *this);
  }

  void FileDone(std::string_view entry, FileReplaceOutcome outcome,
                std::error_code error) override {
    // emplace keeps the first report for an entry; a second one under the same name would be
    // dropped, not stored over it.
    outcomes.emplace(std::string(entry), outcome);
    errors.emplace(std::string(entry), error);
  }
  void Finished(bool) override { ++finished; }
};

// The runs share one tree, so each starts from what the one before left. The first lists
// sub/doc.rtf too, finds no foo in it, and leaves the text that the last run searches.
TEST(ReplaceInListedFilesTest, RewritesEachKindOfFile) {
  TempTree tree;
  tree.Write("plain.txt", "Foo foo FOO food");
  tree.Write("words.txt", "foo food (foo)");
  tree.Write("sub/doc.rtf", "{\\rtf1 Gr\\'f6\\'dfe und Gr\\'d6\\'dfe}");
  tree.Write("packed.txt", ZlibCompress("packed foo text"));
  tree.Write("untouched.txt", "no occurrence");

  const ReplaceRun all(tree, {"plain.txt", "sub\\doc.rtf", "packed.txt", "untouched.txt"}, "foo",
                       "bar");
  EXPECT_EQ(tree.Read("plain.txt"), "bar bar bar bard");  // case ignored when not whole words
  EXPECT_EQ(tree.Read("untouched.txt"), "no occurrence");
  const FileText packed = DecodeFileText(tree.Read("packed.txt"));
  // The file has to be a zlib stream again after the replacement in its expanded text.
  EXPECT_TRUE(packed.compressed);
  EXPECT_EQ(packed.text, "packed bar text");
  // This includes untouched.txt: Rewritten is also the outcome of a file without an occurrence, so
  // it does not prove that any text changed.
  for (const auto& [entry, outcome] : all.outcomes)
    EXPECT_EQ(outcome, FileReplaceOutcome::Rewritten) << entry;

  const ReplaceRun whole(tree, {"words.txt"}, "foo", "x", true);
  // The foo in food is followed by a letter and stays, while brackets delimit a word, so (foo)
  // becomes (x).
  EXPECT_EQ(tree.Read("words.txt"), "x food (x)");

  // Rich text: umlauts of both texts become escapes of the small letter.
  const ReplaceRun rich(tree, {"sub\\doc.rtf"},
                        "Gr\xD6\xDF"
                        "e",
                        "\xC4rger");
  // The search text matches the first word through \'f6, the small letter's escape. The second
  // word has \'d6, the capital's, and stays although case is ignored.
  EXPECT_EQ(tree.Read("sub/doc.rtf"), "{\\rtf1 \\'e4rger und Gr\\'d6\\'dfe}");
}

TEST(ReplaceInListedFilesTest, RichTextFoundByItsShownTextIsRewrittenWholeOrLeftAlone) {
  TempTree tree;
  // Found only through the text it shows: replaced there, formats and kept source kept.
  tree.Write("letter.rtf",
             "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 die {\\b Gr\\u246\\'f6\\u223\\'dfe} "
             "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Gr\\u246\\'f6\\u223\\'dfe}}\\par}");
  tree.Write("packed.rtf", ZlibCompress("{\\rtf1 Gr\\u246\\'f6\\u223\\'dfe}"));
  // An occurrence across a field's edge: replacing it would lose the field, so none is replaced.
  const std::string across =
      "{\\rtf1 Gr\\u246\\'f6\\u223\\'dfe and Gr{\\field{\\*\\fldinst HYPERLINK \"x\"}"
      "{\\fldrslt \\u246\\'f6\\u223\\'dfe}}}";
  tree.Write("across.rtf", across);
  // A source that holds the text in the form searched is replaced there, as before.
  tree.Write("source.rtf", "{\\rtf1 Gr\\'f6\\'dfe and Gr\\u246\\'f6\\u223\\'dfe}");

  const ReplaceRun run(tree, {"letter.rtf", "packed.rtf", "across.rtf", "source.rtf"},
                       "gr\xF6\xDF"
                       "e",
                       "Ma\xDF");
  EXPECT_EQ(run.outcomes.at("letter.rtf"), FileReplaceOutcome::Rewritten);
  const std::string letter = tree.Read("letter.rtf");
  // The new word takes over the bold of the text it replaces.
  EXPECT_NE(letter.find("\\b Ma\\'df\\plain"), std::string::npos) << letter;
  EXPECT_NE(letter.find("{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt "), std::string::npos) << letter;
  // No Gr is left, so both occurrences were replaced: the bold one and the one in the field's
  // result.
  EXPECT_EQ(letter.find("Gr"), std::string::npos) << letter;
  EXPECT_EQ(run.outcomes.at("packed.rtf"), FileReplaceOutcome::Rewritten);
  const FileText packed = DecodeFileText(tree.Read("packed.rtf"));
  EXPECT_TRUE(packed.compressed);
  EXPECT_NE(packed.text.find(" Ma\\'df}"), std::string::npos) << packed.text;
  EXPECT_EQ(run.outcomes.at("across.rtf"), FileReplaceOutcome::AcrossKeptSource);
  EXPECT_FALSE(FileHoldsReplacement(FileReplaceOutcome::AcrossKeptSource));
  // The first word of this file lies outside the field and could have been replaced alone, but one
  // occurrence across the edge keeps the whole file as it was.
  EXPECT_EQ(tree.Read("across.rtf"), across);
  EXPECT_EQ(run.outcomes.at("source.rtf"), FileReplaceOutcome::Rewritten);
  EXPECT_EQ(tree.Read("source.rtf"), "{\\rtf1 Ma\\'df and Gr\\u246\\'f6\\u223\\'dfe}");
}

TEST(ReplaceInListedFilesTest, ReadOnlyFilesAreRewrittenAndStayReadOnly) {
  TempTree tree;
  tree.Write("locked.txt", "old text");
  tree.MakeReadOnly("locked.txt");
  const ReplaceRun run(tree, {"locked.txt"}, "old", "new");
  EXPECT_EQ(run.outcomes.at("locked.txt"), FileReplaceOutcome::Rewritten);
  EXPECT_EQ(tree.Read("locked.txt"), "new text");
  EXPECT_TRUE(tree.IsReadOnly("locked.txt"));
}

TEST(ReplaceInListedFilesTest, FilesThatCannotBeReadWholeAreLeftAlone) {
  TempTree tree;
  std::string damaged = ZlibCompress("a foo in a stream whose end is lost on the way");
  // A zlib stream ends with a check sum of four bytes, so losing five also cuts into the
  // compressed data.
  damaged.resize(damaged.size() - 5);
  tree.Write("damaged.txt", damaged);
  // The text foo expands in full here, yet the file counts as partial: writing back only the
  // expanded text would lose the bytes after the stream.
  const std::string trailing = ZlibCompress("foo") + "bytes after the stream";
  tree.Write("trailing.txt", trailing);

  const ReplaceRun run(tree, {"damaged.txt", "trailing.txt", "gone.txt"}, "foo", "bar");
  EXPECT_EQ(run.outcomes.at("damaged.txt"), FileReplaceOutcome::PartialText);
  EXPECT_EQ(run.outcomes.at("trailing.txt"), FileReplaceOutcome::PartialText);
  EXPECT_EQ(run.outcomes.at("gone.txt"), FileReplaceOutcome::Vanished);
  EXPECT_EQ(run.errors.at("gone.txt"), std::errc::no_such_file_or_directory);
  // Finished comes once even when no listed file could be rewritten.
  EXPECT_EQ(run.finished, 1);
  EXPECT_EQ(tree.Read("damaged.txt"), damaged);
  EXPECT_EQ(tree.Read("trailing.txt"), trailing);
}

TEST(ReplaceInListedFilesTest, AZlibFileIsNeverWrittenLargerThanItIsReadBack) {
  TempTree tree;
  // 1 MiB that grows to 1 MiB more than a zlib file is expanded to.
  const std::string packed = ZlibCompress(std::string(1 << 20, 'a'));
  tree.Write("grows.txt", packed);
  tree.Write("next.txt", ZlibCompress("a"));
  // The shift gives the limit in MiB. With a limit of 100 MiB, each a would become 101 letters,
  // and the 1 MiB of them 101 MiB.
  const std::string replacement((kMaxExpandedSize >> 20) + 1, 'b');
  const ReplaceRun run(tree, {"grows.txt", "next.txt"}, "a", replacement);
  EXPECT_EQ(run.outcomes.at("grows.txt"), FileReplaceOutcome::OverLimit);
  EXPECT_TRUE(tree.Read("grows.txt") == packed) << "rewritten";  // not a page of bytes
  // The same replacement fits when the file holds a single a, so the refusal depends on the
  // resulting size and does not end the run.
  EXPECT_EQ(run.outcomes.at("next.txt"), FileReplaceOutcome::Rewritten);
  EXPECT_EQ(DecodeFileText(tree.Read("next.txt")).text, replacement);
}

TEST(ReplaceInListedFilesTest, AFailedWriteKeepsTheFileWhole) {
  TempTree tree;
  tree.Write("first.txt", "foo one");
  // Has to be set before the ReplaceRun below, whose constructor already does the writing.
  platform::fault::FailRewriteStep(platform::RewriteStep::Write);
  const ReplaceRun run(tree, {"first.txt"}, "foo", "bar");
  platform::fault::ClearFileFaults();
  EXPECT_EQ(run.outcomes.at("first.txt"), FileReplaceOutcome::WriteFailed);
  EXPECT_EQ(tree.Read("first.txt"), "foo one");
}

TEST(ReplaceInListedFilesTest, EachFileIsRewrittenOnceWhateverLeadsToIt) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    // A plain function pointer is enough, as the lambdas capture nothing and get the tree as an
    // argument.
    void (*make)(const TempTree& tree);
  };
  const Case cases[] = {
      {"a link after its file",
       {"t.txt", "tlink.txt"},
       [](const TempTree& tree) { tree.Link("t.txt", "tlink.txt"); }},
      {"a link before its file",
       {"tlink.txt", "t.txt"},
       [](const TempTree& tree) { tree.Link("t.txt", "tlink.txt"); }},
      {"a chain of links",
       {"a.txt", "b.txt", "t.txt"},
       [](const TempTree& tree) {
         tree.Link("t.txt", "a.txt");
         // b.txt points to a.txt, which points to t.txt, so the file is reached only after two
         // steps.
         tree.Link("a.txt", "b.txt");
       }},
      {"a hard link",
       {"t.txt", "hard.txt"},
       [](const TempTree& tree) {
         ::link(tree.Path("t.txt").c_str(), tree.Path("hard.txt").c_str());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tree for each case, as t.txt must hold foo again and the link names must be free.
    TempTree tree;
    tree.Write("t.txt", "foo");
    c.make(tree);
    // The replacement contains the search text, so a second pass over the same file would show in
    // its content.
    const ReplaceRun run(tree, c.entries, "foo", "foo2");
    EXPECT_EQ(tree.Read("t.txt"), "foo2");  // once "foo22"
    // The entry listed first gets the rewrite, even when it is a link; later ones that lead to the
    // same file are reported as SameFile.
    EXPECT_EQ(run.outcomes.at(c.entries.front()), FileReplaceOutcome::Rewritten);
    for (std::size_t i = 1; i < c.entries.size(); ++i) {
      EXPECT_EQ(run.outcomes.at(c.entries[i]), FileReplaceOutcome::SameFile) << c.entries[i];
    }
  }
}

TEST(ReplaceInListedFilesTest, AnEntryIsTakenAsListedNeverAsAnotherFile) {
  TempTree tree;
  tree.Write("A.txt", "foo in the case twin");                  // a.txt was listed, then deleted
  // An ordinary open of a pipe for reading waits for a writer. None ever comes here, so a run that
  // opened it that way would hang.
  ASSERT_EQ(::mkfifo(tree.Path("pipe.txt").c_str(), 0644), 0);  // a file swapped for a pipe
  tree.MakeFolder("folder.txt");
  const ReplaceRun run(tree, {"a.txt", "pipe.txt", "folder.txt"}, "foo", "bar");
  EXPECT_EQ(run.outcomes.at("a.txt"), FileReplaceOutcome::Vanished);
  // The listed name differs from this file only in case; a lookup that ignored case would have
  // changed it.
  EXPECT_EQ(tree.Read("A.txt"), "foo in the case twin");
  EXPECT_EQ(run.outcomes.at("pipe.txt"), FileReplaceOutcome::Unreadable);  // and nothing waits
  EXPECT_EQ(run.outcomes.at("folder.txt"), FileReplaceOutcome::Unreadable);
  EXPECT_EQ(run.finished, 1);
}

// Each folder is opened from its parent, so no path is ever too long to reach a listed file.
TEST(ReplaceInListedFilesTest, AFileBeyondTheLongestPathIsRewritten) {
  TempTree tree;
  // 200 bytes fit the usual limit of 255 for one name, while 25 levels of 201 bytes with the
  // separator make 5,025, beyond the 4,096 that Linux takes as one path.
  const std::string name(200, 'd');
  tree.WriteDeep(name, 25, "deep.txt", "foo at the bottom");  // a path of 5,000 bytes
  std::string entry;
  for (int level = 0; level < 25; ++level) entry += name + "\\";
  entry += "deep.txt";
  const ReplaceRun run(tree, {entry}, "foo", "bar");
  EXPECT_EQ(run.outcomes.at(entry), FileReplaceOutcome::Rewritten);
  EXPECT_EQ(tree.ReadDeep(name, 25, "deep.txt"), "bar at the bottom");
}

// Another user swaps a folder of the tree for a link to a folder outside it, right after the
// checks of the rewrite.
TEST(ReplaceInListedFilesTest, AFolderSwappedForALinkIsNeverWrittenThrough) {
  TempTree victim;
  victim.Write("conf.txt", "OLD victim's");
  TempTree tree;
  tree.Write("d/conf.txt", "OLD mine");
  tree.Link(victim.Root(), "L");
  // The hook runs inside the rewrite, between its steps, which makes the race happen at the same
  // point in every run.
  platform::fault::OnRewriteStep([&](platform::RewriteStep step, int) {
    // The exchange swaps both names in one step: d becomes the link to the victim's folder and L
    // the real folder. Another Check step would swap them back, so the test counts on one for this
    // file.
    if (step == platform::RewriteStep::Check) {
      ::renameat2(AT_FDCWD, tree.Path("d").c_str(), AT_FDCWD, tree.Path("L").c_str(),
                  RENAME_EXCHANGE);
    }
  });
  const ReplaceRun run(tree, {"d\\conf.txt"}, "OLD", "NEW");
  platform::fault::ClearFileFaults();
  EXPECT_EQ(run.outcomes.at("d\\conf.txt"), FileReplaceOutcome::Rewritten);
  EXPECT_EQ(tree.Read("L/conf.txt"), "NEW mine");  // the folder itself, now named L
  EXPECT_EQ(victim.Read("conf.txt"), "OLD victim's");

  // Swapped before the run: a folder on the way that is a link leads nowhere.
  const ReplaceRun again(tree, {"d\\conf.txt"}, "OLD", "NEW");
  // d is still the link from the first run. The victim's conf.txt can be reached through it and
  // holds OLD, yet the entry counts as gone.
  EXPECT_EQ(again.outcomes.at("d\\conf.txt"), FileReplaceOutcome::Vanished);
  EXPECT_EQ(victim.Read("conf.txt"), "OLD victim's");
}

// Another process appends to the file after it was read: at the rewrite's first look (only the
// stamp of the read tells) or right before the rename or the write in place.
TEST(ReplaceInListedFilesTest, AFileChangedDuringTheRunIsLeftAloneAndNamed) {
  struct Case {
    const char* what;
    platform::RewriteStep when;
    bool inPlace;
  };
  for (const Case& c : {Case{"before the checks", platform::RewriteStep::Check, false},
                        Case{"before the rename", platform::RewriteStep::Recheck, false},
                        Case{"before the write in place", platform::RewriteStep::Recheck, true}}) {
    SCOPED_TRACE(c.what);
    TempTree tree;
    tree.Write("log.txt", "foo line\n");
    // A second hard link leads to the write in place: a rename would put the new content under one
    // name and leave the old file under the other.
    if (c.inPlace) ::link(tree.Path("log.txt").c_str(), tree.Path("second.txt").c_str());
    platform::fault::OnRewriteStep([&](platform::RewriteStep step, int) {
      // The temporary stream closes at the end of this statement, so the appended bytes are in the
      // file before the rewrite goes on.
      if (step == c.when) std::ofstream(tree.Path("log.txt"), std::ios::app) << "APPENDED\n";
    });
    const ReplaceRun run(tree, {"log.txt"}, "foo", "bar");
    platform::fault::ClearFileFaults();
    EXPECT_EQ(run.outcomes.at("log.txt"), FileReplaceOutcome::Changed);
    EXPECT_FALSE(FileHoldsReplacement(run.outcomes.at("log.txt")));
    // The other process's line survives and foo is not replaced, so neither writer's work is mixed
    // with the other's.
    EXPECT_EQ(tree.Read("log.txt"), "foo line\nAPPENDED\n");
  }
}

TEST(ReplaceInListedFilesTest, LinksAreFollowedOnlyToFilesInsideTheFolder) {
  TempTree outside;
  outside.Write("profile.txt", "foo outside");
  TempTree tree;
  tree.Write("sub/real.txt", "foo inside");
  tree.Link(outside.Path("profile.txt"), "p.txt");
  // A relative link target is resolved from the folder that holds the link, here the tree's root.
  tree.Link("sub/real.txt", "inside.txt");
  const ReplaceRun run(tree, {"p.txt", "inside.txt"}, "foo", "bar");
  EXPECT_EQ(run.outcomes.at("p.txt"), FileReplaceOutcome::LinkOutside);
  EXPECT_EQ(outside.Read("profile.txt"), "foo outside");
  EXPECT_EQ(run.outcomes.at("inside.txt"), FileReplaceOutcome::Rewritten);
  // The new text arrives in the file the link leads to, though only the link was listed.
  EXPECT_EQ(tree.Read("sub/real.txt"), "bar inside");
}

TEST(ReplaceInListedFilesTest, AReplacementThatCannotBeHeldLeavesTheFileAloneAndGoesOn) {
#ifdef WORKBENCH_SANITIZED
  GTEST_SKIP() << "an address-space limit cannot hold the sanitizers' own reservations";
#endif
  TempTree tree;
  // 16 MiB that grow a hundredfold: more than the limit lets the process hold.
  const std::string packed = ZlibCompress(std::string(16 << 20, 'a'));
  tree.Write("huge.txt", packed);
  tree.Write("next.txt", "a");
  // The limit holds for a whole process, so the run happens in a child. Its maps are lost with it,
  // and only the exit status brings the verdict back.
  const int status = workbench::testing::ExitStatusInChild([&] {
    workbench::testing::LimitAddressSpace(std::uint64_t{1} << 30);
    // 16 MiB of a, each turned into 100 letters, would need 1,600 MiB, while the child may hold
    // 1,024 MiB in all.
    const ReplaceRun run(tree, {"huge.txt", "next.txt"}, "a", std::string(100, 'b'));
    // TooLarge stands for a result that memory cannot hold, apart from OverLimit, which is about
    // the size a zlib file is expanded to.
    return run.outcomes.at("huge.txt") == FileReplaceOutcome::TooLarge &&
                   run.outcomes.at("next.txt") == FileReplaceOutcome::Rewritten
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  // The files outlive the child, so the parent can check what the run left on disk.
  EXPECT_EQ(tree.Read("huge.txt"), packed);
  EXPECT_EQ(tree.Read("next.txt"), std::string(100, 'b'));
}

}  // namespace
}  // namespace trovex
