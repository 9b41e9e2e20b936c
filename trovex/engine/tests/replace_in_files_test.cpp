// Replacing in all listed files: every kind of file, attributes, and files that must not be lost.
#include "trovex/replace_in_files.h"

#include <gtest/gtest.h>
#include <platform/fault.h>

#include <map>
#include <string>
#include <vector>

#include "temp_tree.h"
#include "trovex/file_text.h"

namespace trovex {
namespace {

using testing::TempTree;
using testing::ZlibCompress;

struct ReplaceRun : ReplaceSink {
  std::map<std::string, FileReplaceOutcome> outcomes;
  std::map<std::string, std::error_code> errors;
  int finished = 0;

  ReplaceRun(const TempTree& tree, const std::vector<std::string>& entries, std::string_view find,
             std::string_view replacement, bool wholeWord = false,
             int compareMode = kCompareIgnoreCase) {
    ReplaceRequest request;
    request.folder = tree.Root();
    request.entries = entries;
    request.find = find;
    request.replacement = replacement;
    request.wholeWord = wholeWord;
    request.compareMode = compareMode;
    ReplaceInListedFiles(request, std::stop_token(), *this);
  }

  void FileDone(std::string_view entry, FileReplaceOutcome outcome,
                std::error_code error) override {
    outcomes.emplace(std::string(entry), outcome);
    errors.emplace(std::string(entry), error);
  }
  void Finished(bool) override { ++finished; }
};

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
  EXPECT_TRUE(packed.compressed);
  EXPECT_EQ(packed.text, "packed bar text");
  for (const auto& [entry, outcome] : all.outcomes)
    EXPECT_EQ(outcome, FileReplaceOutcome::Rewritten) << entry;

  const ReplaceRun whole(tree, {"words.txt"}, "foo", "x", true);
  EXPECT_EQ(tree.Read("words.txt"), "x food (x)");

  // Rich text: umlauts of both texts become escapes of the small letter.
  const ReplaceRun rich(tree, {"sub\\doc.rtf"},
                        "Gr\xD6\xDF"
                        "e",
                        "\xC4rger");
  EXPECT_EQ(tree.Read("sub/doc.rtf"), "{\\rtf1 \\'e4rger und Gr\\'d6\\'dfe}");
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
  damaged.resize(damaged.size() - 5);
  tree.Write("damaged.txt", damaged);
  const std::string trailing = ZlibCompress("foo") + "bytes after the stream";
  tree.Write("trailing.txt", trailing);

  const ReplaceRun run(tree, {"damaged.txt", "trailing.txt", "gone.txt"}, "foo", "bar");
  EXPECT_EQ(run.outcomes.at("damaged.txt"), FileReplaceOutcome::PartialText);
  EXPECT_EQ(run.outcomes.at("trailing.txt"), FileReplaceOutcome::PartialText);
  EXPECT_EQ(run.outcomes.at("gone.txt"), FileReplaceOutcome::Unreadable);
  EXPECT_EQ(run.errors.at("gone.txt"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(run.finished, 1);
  EXPECT_EQ(tree.Read("damaged.txt"), damaged);
  EXPECT_EQ(tree.Read("trailing.txt"), trailing);
}

TEST(ReplaceInListedFilesTest, AFailedWriteKeepsTheFileWhole) {
  TempTree tree;
  tree.Write("first.txt", "foo one");
  // Reading succeeds; the writing steps fail from there on.
  platform::fault::FailFileOperationsFrom(2);
  const ReplaceRun run(tree, {"first.txt"}, "foo", "bar");
  platform::fault::ClearFileFaults();
  EXPECT_EQ(run.outcomes.at("first.txt"), FileReplaceOutcome::WriteFailed);
  EXPECT_EQ(tree.Read("first.txt"), "foo one");
}

}  // namespace
}  // namespace trovex
