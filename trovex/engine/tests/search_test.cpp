// The first-occurrence rule, the single-folder search and the folder-tree walk.
#include "trovex/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_tree.h"
#include "trovex/file_list.h"
#include "trovex/rich_text.h"

namespace trovex {
namespace {

using testing::TempTree;
using testing::ZlibCompress;

struct MatchCase {
  std::string name;  // also decides rich text
  std::string content;
  std::string searchText;
  int compareMode;
  bool wholeWord;
  bool expected;
};

TEST(FirstOccurrenceTest, DecidesByTheFirstOccurrenceOnly) {
  const MatchCase cases[] = {
      {"a.txt", "xabc abc", "abc", kCompareIgnoreCase, true,
       false},  // first fails, second not seen
      {"a.txt", "(abc)", "abc", kCompareIgnoreCase, true, true},
      {"a.txt", "x abc", "abc", kCompareIgnoreCase, true, false},  // ends the file
      {"a.txt", "x abc", "abc", kCompareIgnoreCase, false, true},
      {"a.txt", "x ABC.", "abc", kCompareExact, false, false},
      {"a.txt", "x ABC.", "abc", kCompareIgnoreCase, false, true},
      {"a.txt",
       "Gr\xD6\xDF"
       "e",
       "gr\xF6\xDF"
       "e",
       kCompareIgnoreCase, false, true},
      {"a.txt", "ab", "ab", kCompareIgnoreCase, false, false},  // 2 bytes: never examined
      {"a.txt", "ab\n", "ab", kCompareIgnoreCase, false, true},
      // Rich text is searched in its source, with the umlauts as escapes of the small letter.
      {"a.rtf", "{\\rtf1 Gr\\'f6\\'dfe}",
       "Gr\xF6\xDF"
       "e",
       kCompareIgnoreCase, false, true},
      {"a.rtf", "{\\rtf1 \\'f6l}", "\xD6l", kCompareIgnoreCase, false, true},
      {"a.rtf", "{\\rtf1 \\'d6l}", "\xD6l", kCompareIgnoreCase, false, false},
      {"a.rtf", "{\\rtf1 \\'d6l}", "\xF6l", kCompareIgnoreCase, false, false},
      // In a folder named like rich text, apostrophes no longer end words.
      {"old.rtf_backup/n.txt", "it's", "s", kCompareIgnoreCase, true, false},
      {"plain/n.txt", "it's.", "s", kCompareIgnoreCase, true, true},
  };
  for (const MatchCase& c : cases) {
    TempTree tree;
    tree.Write(c.name, c.content);
    const FirstOccurrenceTest test(c.searchText, RtfSearchText(c.searchText), c.compareMode,
                                   c.wholeWord);
    EXPECT_EQ(test.FileMatches(tree.HostPath(c.name)), c.expected)
        << c.name << ": \"" << c.content << "\" / \"" << c.searchText << "\"";
  }
}

TEST(FirstOccurrenceTest, SearchesZlibFilesInTheirExpandedText) {
  TempTree tree;
  tree.Write("packed.txt", ZlibCompress("some text with the needle inside"));
  tree.Write("fake.txt", "x\x9C the needle in plain bytes");
  const FirstOccurrenceTest test("needle", "needle", kCompareIgnoreCase, false);
  EXPECT_TRUE(test.FileMatches(tree.HostPath("packed.txt")));
  EXPECT_FALSE(test.FileMatches(tree.HostPath("fake.txt")));  // taken as a stream: nothing
  EXPECT_FALSE(test.FileMatches(tree.HostPath("missing.txt")));
}

// Records what a search reports.
struct Recorder {
  std::vector<std::string> hits;
  std::vector<std::string> folders;
  std::vector<std::pair<std::size_t, bool>> selections;
  SearchEvents events;

  Recorder() {
    events.hitFound = [this](std::string_view path) { hits.emplace_back(path); };
    events.folderEntered = [this](std::string_view folder) { folders.emplace_back(folder); };
    events.selectFileEntry = [this](std::size_t entry, bool selected) {
      selections.emplace_back(entry, selected);
    };
  }
};

AppState StateFor(const TempTree& tree, std::string searchText) {
  AppState state;
  SetSearchFolder(state, tree.Root());
  state.SearchText = std::move(searchText);
  state.SearchLength = state.SearchText.size();
  return state;
}

TEST(SearchSingleFolderTest, ListsHitsOfTheFileListHiddenFilesIncluded) {
  TempTree tree;
  tree.Write("b.txt", "has the word");
  tree.Write("A.txt", "WORD here");
  tree.Write(".hidden.txt", "a hidden word");
  tree.Write("c.txt", "nothing");
  tree.Write("d.log", "word, but not in the list");
  tree.Write("w.txt", "wo");
  tree.Write("sub/e.txt", "word below");

  std::vector<std::string> fileList;
  ASSERT_TRUE(ListPatternFiles(tree.Folder(), FilePatterns("*.txt; *.rtf"), fileList));
  EXPECT_EQ(fileList,
            (std::vector<std::string>{".hidden.txt", "A.txt", "b.txt", "c.txt", "w.txt"}));

  const AppState state = StateFor(tree, "word");
  Recorder recorder;
  SearchSingleFolder(state, fileList, "word", recorder.events);
  EXPECT_EQ(recorder.hits, (std::vector<std::string>{".hidden.txt", "A.txt", "b.txt"}));
  // Each entry is deselected, and a hit selected again.
  EXPECT_EQ(recorder.selections.front(), (std::pair<std::size_t, bool>{0, false}));
  EXPECT_EQ(std::count(recorder.selections.begin(), recorder.selections.end(),
                       std::pair<std::size_t, bool>{2, true}),
            1);
  EXPECT_EQ(recorder.selections.size(), fileList.size() + 3);
}

TEST(SearchFolderTreeTest, WalksDepthFirstSkippingHiddenEntriesAndLinkedFolders) {
  TempTree tree;
  tree.Write("top.txt", "needle");
  tree.Write(".hidden.txt", "needle");
  tree.Write("a/one.txt", "needle");
  tree.Write("a/deeper/two.txt", "NEEDLE");
  tree.Write("a/deeper/tiny.txt", "ne");
  tree.Write("a/none.txt", "hay");
  tree.Write(".secret/three.txt", "needle");
  tree.Write("b/four.rtf", "{\\rtf1 needle}");
  tree.Write("b/five.log", "needle");
  tree.Link(tree.HostPath("a"), "linked");

  const AppState state = StateFor(tree, "needle");
  Recorder recorder;
  SearchFolderTree(state, tree.Root(), "needle", "*.txt;*.rtf", recorder.events);

  std::vector<std::string> sorted = recorder.hits;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"a\\deeper\\two.txt", "a\\one.txt", "b\\four.rtf",
                                              "top.txt"}));
  // A folder's own hits come before those of its subfolders.
  EXPECT_EQ(recorder.hits.front(), "top.txt");
  const auto one = std::find(recorder.hits.begin(), recorder.hits.end(), "a\\one.txt");
  EXPECT_EQ(*(one + 1), "a\\deeper\\two.txt");
  EXPECT_EQ(recorder.folders.front(), tree.Folder());
  EXPECT_EQ(recorder.folders.size(), 4u);  // the root, a, a\deeper and b
}

TEST(SearchFolderTreeTest, StopEndsTheWalkAtTheNextFolder) {
  TempTree tree;
  tree.Write("top.txt", "needle");
  tree.Write("a/one.txt", "needle");
  tree.Write("b/two.txt", "needle");

  AppState state = StateFor(tree, "needle");
  Recorder recorder;
  // Stop is pressed while the first folder is searched; its hits stay.
  recorder.events.folderEntered = [&](std::string_view) { state.StopRequested = true; };
  SearchFolderTree(state, tree.Root(), "needle", "*.txt", recorder.events);
  EXPECT_EQ(recorder.hits, std::vector<std::string>{"top.txt"});
}

}  // namespace
}  // namespace trovex
