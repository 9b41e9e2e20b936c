// The first-occurrence rule, the single-folder search and the folder-tree walk.
#include "trovex/search.h"

#include <gtest/gtest.h>
#include <platform/codepage.h>
#include <platform/fault.h>
#include <platform/files.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <stop_token>
#include <string>
#include <vector>

#include "trovex/file_list.h"
#include "trovex/rich_text.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex {
namespace {

using testing::SearchFolder;
using testing::TempTree;
using testing::ZlibCompress;

struct MatchCase {
  std::string name;  // also decides rich text
  std::string content;
  std::string searchText;
  CaseMode caseMode;
  bool wholeWord;
  bool expected;
};

TEST(FirstOccurrenceRule, DecidesByTheFirstOccurrenceOnly) {
  const MatchCase cases[] = {
      {"a.txt", "xabc abc", "abc", CaseMode::IgnoreCase, true,
       false},  // first fails, second not seen
      {"a.txt", "(abc)", "abc", CaseMode::IgnoreCase, true, true},
      {"a.txt", "x abc", "abc", CaseMode::IgnoreCase, true, false},  // ends the file
      {"a.txt", "x abc", "abc", CaseMode::IgnoreCase, false, true},
      {"a.txt", "x ABC.", "abc", CaseMode::Exact, false, false},
      {"a.txt", "x ABC.", "abc", CaseMode::IgnoreCase, false, true},
      {"a.txt",
       "Gr\xD6\xDF"
       "e",
       "gr\xF6\xDF"
       "e",
       CaseMode::IgnoreCase, false, true},
      {"a.txt", "ab", "ab", CaseMode::IgnoreCase, false, false},  // 2 bytes: never examined
      {"a.txt", "ab\n", "ab", CaseMode::IgnoreCase, false, true},
      // Rich text is searched in its source, with the umlauts as escapes of the small letter.
      {"a.rtf", "{\\rtf1 Gr\\'f6\\'dfe}",
       "Gr\xF6\xDF"
       "e",
       CaseMode::IgnoreCase, false, true},
      {"a.rtf", "{\\rtf1 \\'f6l}", "\xD6l", CaseMode::IgnoreCase, false, true},
      // The source misses the capital's escape; the text it shows holds it.
      {"a.rtf", "{\\rtf1 \\'d6l}", "\xD6l", CaseMode::IgnoreCase, false, true},
      {"a.rtf", "{\\rtf1 \\'d6l}", "\xF6l", CaseMode::IgnoreCase, false, true},
      {"a.rtf", "{\\rtf1 \\'d6l}", "\xF6l", CaseMode::Exact, false, false},
      // In a folder named like rich text, apostrophes no longer end words.
      {"old.rtf_backup/n.txt", "it's", "s", CaseMode::IgnoreCase, true, false},
      {"plain/n.txt", "it's.", "s", CaseMode::IgnoreCase, true, true},
  };
  for (const MatchCase& c : cases) {
    TempTree tree;
    tree.Write(c.name, c.content);
    const FirstOccurrenceRule test(platform::AnsiToUtf8(c.searchText), c.caseMode, c.wholeWord);
    std::error_code error;
    EXPECT_EQ(test.FileMatches(tree.Path(c.name), error), c.expected)
        << c.name << ": \"" << c.content << "\" / \"" << c.searchText << "\"";
  }
}

TEST(FirstOccurrenceRule, RichTextMatchesByTheTextItShowsWhenItsSourceMisses) {
  // A letter as a word processor of today writes it: "Gr\u246\'f6\u223\'dfe".
  std::string letter;
  ASSERT_TRUE(platform::ReadWholeFile(std::string(TROVEX_RICHTEXT_DATA) + "/libreoffice/letter.rtf",
                                      letter));
  ASSERT_NE(letter.find(R"(Gr\u246\'f6\u223\'dfe)"), std::string::npos);
  const MatchCase cases[] = {
      {"letter.rtf", letter,
       "Gr\xF6\xDF"
       "e",
       CaseMode::IgnoreCase, false, true},
      {"letter.rtf", letter,
       "gr\xD6\xDF"
       "e",
       CaseMode::IgnoreCase, true, true},
      {"letter.rtf", letter,
       "gr\xF6\xDF"
       "e",
       CaseMode::Exact, false, false},
      {"letter.rtf", letter, "\xD6l kommt", CaseMode::Exact, false, true},
      {"letter.rtf", letter,
       "Gr\xF6\xDF"
       "e der",
       CaseMode::IgnoreCase, false, true},  // across runs
      {"letter.rtf", letter, "\\loch", CaseMode::IgnoreCase, false,
       true},  // the source still counts
      {"letter.rtf", letter, "ber", CaseMode::IgnoreCase, true, false},
      // Only files that count as rich text are read as such.
      {"letter.txt", letter,
       "Gr\xF6\xDF"
       "e",
       CaseMode::IgnoreCase, false, false},
      {"packed.rtf", ZlibCompress(letter),
       "Gr\xF6\xDF"
       "e",
       CaseMode::IgnoreCase, false, true},
  };
  for (const MatchCase& c : cases) {
    const FirstOccurrenceRule test(platform::AnsiToUtf8(c.searchText), c.caseMode, c.wholeWord);
    EXPECT_EQ(test.BytesMatch(c.name, c.content), c.expected) << c.name << " / " << c.searchText;
  }
}

TEST(FirstOccurrenceRule, SearchesZlibFilesInTheirExpandedText) {
  TempTree tree;
  tree.Write("packed.txt", ZlibCompress("some text with the needle inside"));
  tree.Write("fake.txt", "x\x9C the needle in plain bytes");
  const FirstOccurrenceRule test("needle", CaseMode::IgnoreCase, false);
  std::error_code error;
  EXPECT_TRUE(test.FileMatches(tree.Path("packed.txt"), error));
  EXPECT_TRUE(test.FileMatches(tree.Path("fake.txt"), error));  // no stream: plain text
  EXPECT_FALSE(error);
  EXPECT_FALSE(test.FileMatches(tree.Path("missing.txt"), error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// Records what a search reports, in the order the sink hears it, and checks that no two calls
// overlap, whichever threads they come from.
struct Recorder : SearchSink {
  std::vector<std::string> hits;
  std::vector<std::size_t> entries;
  std::vector<std::string> folders;
  std::vector<std::string> unreadable;
  std::vector<std::string> calls;  // every call, to check the order among kinds
  int finished = 0;
  bool stopped = false;
  std::atomic<bool> inCall{false};

  // Marks one call from start to end; nothing may follow Finished.
  struct Call {
    explicit Call(Recorder& recorder) : busy(recorder.inCall) {
      EXPECT_FALSE(busy.exchange(true));
      EXPECT_EQ(recorder.finished, 0) << "a call after Finished";
    }
    ~Call() { busy = false; }
    std::atomic<bool>& busy;
  };

  void HitFound(std::string_view path, std::size_t entry) override {
    const Call call(*this);
    hits.emplace_back(path);
    entries.push_back(entry);
    calls.push_back("hit " + std::string(path));
  }
  void FolderEntered(std::string_view folder) override {
    const Call call(*this);
    folders.emplace_back(folder);
    calls.push_back("folder " + std::string(folder));
  }
  void Unreadable(std::string_view path, std::error_code error) override {
    const Call call(*this);
    unreadable.emplace_back(path);
    calls.push_back("unreadable " + std::string(path) + " " + std::to_string(error.value()));
  }
  void Finished(bool wasStopped) override {
    const Call call(*this);
    ++finished;
    stopped = wasStopped;
  }
};

// "n<i>.txt", built by appending: "n" + std::to_string(i) trips g++ 12's -Wrestrict.
std::string NumberedFile(int i) {
  std::string name = "n";
  name += std::to_string(i);
  name += ".txt";
  return name;
}

SearchRequest RequestFor(const TempTree& tree, std::string searchText, bool subfolders,
                         std::string patterns = "*.txt;*.rtf", unsigned threads = 1) {
  SearchRequest request;
  request.folder = SearchFolder(tree);
  // The cases are written in Windows-1252, as the files they search.
  request.text = platform::AnsiToUtf8(searchText);
  request.subfolders = subfolders;
  request.patterns = std::move(patterns);
  request.threads = threads;
  return request;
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

  SearchRequest request = RequestFor(tree, "word", false);
  ASSERT_TRUE(
      ListPatternFiles(SearchFolder(tree), FilePatterns("*.txt; *.rtf"), request.fileEntries));
  EXPECT_EQ(request.fileEntries,
            (std::vector<std::string>{".hidden.txt", "A.txt", "b.txt", "c.txt", "w.txt"}));
  request.fileEntries.push_back("gone.txt");  // vanished since the list was made

  Recorder recorder;
  RunSearch(request, std::stop_token(), recorder);
  EXPECT_EQ(recorder.hits, (std::vector<std::string>{".hidden.txt", "A.txt", "b.txt"}));
  EXPECT_EQ(recorder.entries, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(recorder.unreadable, std::vector<std::string>{SearchFolder(tree) + "gone.txt"});
  EXPECT_EQ(recorder.finished, 1);
  EXPECT_FALSE(recorder.stopped);
}

TEST(SearchTest, EitherSearchEndsWithFinished) {
  TempTree tree;
  tree.Write("a.txt", "needle");
  tree.Write("sub/b.txt", "needle");
  using Search = void (*)(const SearchRequest&, std::stop_token, SearchSink&);
  struct Case {
    const char* name;
    Search search;
    bool subfolders;
    bool stop;
  };
  const Search walk = [](const SearchRequest& request, std::stop_token stop, SearchSink& sink) {
    SearchFolderTree(request, std::move(stop), sink);
  };
  const Case cases[] = {
      {"single folder", SearchSingleFolder, false, false},
      {"single folder, stopped", SearchSingleFolder, false, true},
      {"folder tree", walk, true, false},
      {"folder tree, stopped", walk, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SearchRequest request = RequestFor(tree, "needle", c.subfolders);
    request.fileEntries = {"a.txt"};
    std::stop_source source;
    if (c.stop) source.request_stop();
    Recorder recorder;
    c.search(request, source.get_token(), recorder);
    EXPECT_EQ(recorder.finished, 1);
    EXPECT_EQ(recorder.stopped, c.stop);
    EXPECT_EQ(recorder.hits.empty(), c.stop);
  }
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
  tree.Link(tree.Path("a"), "linked");

  Recorder recorder;
  RunSearch(RequestFor(tree, "needle", true), std::stop_token(), recorder);

  std::vector<std::string> sorted = recorder.hits;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"a\\deeper\\two.txt", "a\\one.txt", "b\\four.rtf",
                                              "top.txt"}));
  // A folder's own hits come before those of its subfolders.
  EXPECT_EQ(recorder.hits.front(), "top.txt");
  const auto one = std::find(recorder.hits.begin(), recorder.hits.end(), "a\\one.txt");
  EXPECT_EQ(*(one + 1), "a\\deeper\\two.txt");
  EXPECT_EQ(recorder.folders.front(), SearchFolder(tree));
  EXPECT_EQ(recorder.folders.size(), 4u);  // the root, a, a\deeper and b
  EXPECT_EQ(recorder.entries, std::vector<std::size_t>(4, SearchSink::kNoEntry));
}

TEST(SearchFolderTreeTest, StopEndsTheWalkAtTheNextFolder) {
  TempTree tree;
  tree.Write("top.txt", "needle");
  tree.Write("a/one.txt", "needle");
  tree.Write("b/two.txt", "needle");

  // Stop is pressed while the first folder is searched; its hits stay.
  struct Stopper : Recorder {
    std::stop_source* source = nullptr;
    void FolderEntered(std::string_view folder) override {
      Recorder::FolderEntered(folder);
      source->request_stop();
    }
  } recorder;
  std::stop_source source;
  recorder.source = &source;
  RunSearch(RequestFor(tree, "needle", true, "*.txt"), source.get_token(), recorder);
  EXPECT_EQ(recorder.hits, std::vector<std::string>{"top.txt"});
  EXPECT_TRUE(recorder.stopped);
  EXPECT_EQ(recorder.finished, 1);
}

TEST(SearchTest, CancelEndsASearchInsideOneHugeFolder) {
  // Every file holds the needle, so the hits told count the files read. A cancel from the sink
  // after the first hit leaves at most the files then being read or already read ahead.
  constexpr int kFiles = 4000;
  TempTree tree;
  for (int i = 0; i < kFiles; ++i) tree.Write(NumberedFile(i), "needle");
  struct Canceller : Recorder {
    std::stop_source source;
    void HitFound(std::string_view path, std::size_t entry) override {
      Recorder::HitFound(path, entry);
      source.request_stop();
    }
  };
  for (const bool subfolders : {true, false}) {
    for (const unsigned threads : {1u, 2u}) {
      SCOPED_TRACE(::testing::Message()
                   << "subfolders " << subfolders << ", " << threads << " readers");
      SearchRequest request = RequestFor(tree, "needle", subfolders, "*.txt", threads);
      if (!subfolders) {
        ASSERT_TRUE(
            ListPatternFiles(SearchFolder(tree), FilePatterns("*.txt"), request.fileEntries));
      }
      Canceller recorder;
      RunSearch(request, std::stop_token(), recorder, recorder.source.get_token());
      EXPECT_GE(recorder.hits.size(), 1u);
      EXPECT_LE(recorder.hits.size(), 256u * threads + 16u);
      EXPECT_TRUE(recorder.stopped);
      EXPECT_EQ(recorder.finished, 1);
    }
  }
}

TEST(SearchFolderTreeTest, StopLeavesTheFolderBeingSearchedWhole) {
  // The Stop button's token is seen between folders only: a cancel's bound is not a stop's.
  TempTree tree;
  for (int i = 0; i < 600; ++i) tree.Write(NumberedFile(i), "needle");
  tree.Write("sub/last.txt", "needle");
  struct Stopper : Recorder {
    std::stop_source source;
    void HitFound(std::string_view path, std::size_t entry) override {
      Recorder::HitFound(path, entry);
      source.request_stop();
    }
  } recorder;
  RunSearch(RequestFor(tree, "needle", true, "*.txt", 2), recorder.source.get_token(), recorder);
  EXPECT_EQ(recorder.hits.size(), 600u) << "the root's files, not sub\\last.txt";
  EXPECT_TRUE(recorder.stopped);
}

TEST(SearchFolderTreeTest, ReadersOnAPoolTellWhatOneThreadTells) {
  // Enough folders and files to keep several readers busy; hits, misses, tiny, unreadable and
  // zlib files mixed so that readers finish out of order.
  TempTree tree;
  std::mt19937 random(7);
  for (int folder = 0; folder < 12; ++folder) {
    const std::string base = "f" + std::to_string(folder) + (folder % 3 ? "/g/" : "/");
    for (int file = 0; file < 40; ++file) {
      const std::string name = base + "n" + std::to_string(random() % 1000) + ".txt";
      const std::string filler(random() % 20000, 'x');
      switch (random() % 4) {
        case 0:
          tree.Write(name, filler + " needle");
          break;
        case 1:
          tree.Write(name, ZlibCompress(filler + "needle"));
          break;
        case 2:
          tree.Write(name, "ne");
          break;
        default:
          tree.Write(name, filler);
      }
    }
  }
  // Reading this link's target fails with an I/O error, also for a process that may read all.
  tree.Link("/proc/self/mem", "f4/broken.txt");

  Recorder one;
  RunSearch(RequestFor(tree, "needle", true, "*.txt", 1), std::stop_token(), one);
  ASSERT_GT(one.hits.size(), 50u);
  EXPECT_EQ(one.unreadable, std::vector<std::string>{SearchFolder(tree) + "f4\\broken.txt"});
  for (const unsigned threads : {2u, 4u, 0u}) {
    Recorder many;
    RunSearch(RequestFor(tree, "needle", true, "*.txt", threads), std::stop_token(), many);
    EXPECT_EQ(many.calls, one.calls) << threads << " readers";
    EXPECT_EQ(many.finished, 1);
  }
}

TEST(SearchFolderTreeTest, AFolderThatCannotBeOpenedIsNamedAndPassedOver) {
  TempTree tree;
  tree.Write("a/one.txt", "needle");
  tree.Write("a/b/two.txt", "needle");
  // One reader, so the file operations come in walk order: listing the root, opening a, listing
  // it, reading one.txt; opening a\b is the fifth and fails, as everything after it.
  Recorder recorder;
  platform::fault::FailFileOperationsFrom(5);
  RunSearch(RequestFor(tree, "needle", true), std::stop_token(), recorder);
  platform::fault::ClearFileFaults();
  const std::string root = SearchFolder(tree);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"folder " + root, "folder " + root + "a\\",
                                                      "hit a\\one.txt", "folder " + root + "a\\b\\",
                                                      "unreadable " + root + "a\\b\\ 5"}));
  EXPECT_FALSE(recorder.stopped);
}

TEST(SearchFolderTreeTest, ReachesFilesBelowTheLongestPath) {
  TempTree tree;
  const std::string name(200, 'd');
  tree.WriteDeep(name, 30, "deep.txt", "the needle at the bottom");  // a path of 6,000 bytes
  Recorder recorder;
  RunSearch(RequestFor(tree, "needle", true, "*.txt"), std::stop_token(), recorder);
  std::string expected;
  for (int level = 0; level < 30; ++level) expected += name + "\\";
  EXPECT_EQ(recorder.hits, std::vector<std::string>{expected + "deep.txt"});
  EXPECT_TRUE(recorder.unreadable.empty());
}

TEST(SearchFolderTreeTest, NamesWindowsCannotHoldAreListedInTheirCarriedForm) {
  TempTree tree;
  tree.Write("x\\..\\..\\victim.txt", "needle");
  tree.Write("x\\y.txt", "needle");
  tree.Write("x/y.txt", "needle");
  tree.Write("bad\xFF.txt", "needle");
  Recorder recorder;
  RunSearch(RequestFor(tree, "needle", true, "*.txt"), std::stop_token(), recorder);
  EXPECT_EQ(recorder.hits,
            (std::vector<std::string>{"bad\xEF\x83\xBF.txt",
                                      "x\xEF\x81\x9C..\xEF\x81\x9C..\xEF\x81\x9Cvictim.txt",
                                      "x\xEF\x81\x9Cy.txt", "x\\y.txt"}));
}

}  // namespace
}  // namespace trovex
