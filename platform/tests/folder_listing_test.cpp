// ListFolder: filters, wildcards, hidden entries and links.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>

#include "platform/files.h"
#include "platform/open_folder.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

// Lists one folder of mixed entries under different patterns and filters. A folder, a dangling
// link and a pipe have names ending in .txt too, so their kind and not their name decides whether
// they are listed. PlainFiles and FilesAndFolders leave out hidden entries, while AllFiles takes
// in hidden files. Wildcards ignore case, and *.* also matches names without a dot.
class ListFolderTest : public platform::testing::DriveTreeTest {
 protected:
  ListFolderTest() {
    tree.Write("C/list/a.txt", "12345");
    tree.Write("C/list/B.TXT", "");
    tree.Write("C/list/readme", "", 0444);
    tree.Write("C/list/.hidden.txt", "");
    tree.MakeFolder("C/list/sub.txt");
    tree.MakeFolder("C/list/.hiddensub");
    ::symlink(tree.Path("C/list/sub.txt").c_str(), tree.Path("C/list/linkdir").c_str());
    ::symlink(tree.Path("C/list/a.txt").c_str(), tree.Path("C/list/linkfile.txt").c_str());
    ::symlink(tree.Path("C/gone").c_str(), tree.Path("C/list/dangling.txt").c_str());
    ::mkfifo(tree.Path("C/list/pipe.txt").c_str(), 0644);
  }

  // The folder was made as list, so LIST also goes through the case-insensitive lookup. Sorting is
  // by byte value, which puts .hidden.txt first, then B.TXT, then a.txt.
  std::vector<std::string> Listed(std::string_view pattern, EntryFilter filter) {
    std::vector<FolderEntry> entries;
    EXPECT_TRUE(ListFolder("C:\\LIST", pattern, filter, entries));
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ListFolderTest, FiltersAndPatterns) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(Listed("*.txt", EntryFilter::PlainFiles), (Names{"B.TXT", "a.txt", "linkfile.txt"}));
  EXPECT_EQ(Listed("*.*", EntryFilter::PlainFiles),
            (Names{"B.TXT", "a.txt", "linkfile.txt", "readme"}));
  // An empty pattern means the same as *.*.
  EXPECT_EQ(Listed("", EntryFilter::PlainFiles), Listed("*.*", EntryFilter::PlainFiles));
  EXPECT_EQ(Listed("*.TXT", EntryFilter::AllFiles),
            (Names{".hidden.txt", "B.TXT", "a.txt", "linkfile.txt"}));
  // The pipe and the dangling link are missing here too: neither a regular file nor a folder
  // stands behind them.
  EXPECT_EQ(Listed("*", EntryFilter::FilesAndFolders),
            (Names{"B.TXT", "a.txt", "linkdir", "linkfile.txt", "readme", "sub.txt"}));
  EXPECT_EQ(Listed("?.txt", EntryFilter::PlainFiles), (Names{"B.TXT", "a.txt"}));
  EXPECT_EQ(Listed("none*", EntryFilter::FilesAndFolders), Names{});
}

TEST_F(ListFolderTest, EntryDetails) {
  std::vector<FolderEntry> entries;
  ASSERT_TRUE(ListFolder("C:\\list\\", "*", EntryFilter::FilesAndFolders, entries));
  // The name must be in the listing, as the iterator is dereferenced directly. The result is a
  // copy, so it stays valid when entries is filled again; entries is captured by reference, so
  // later calls search the new listing.
  auto find = [&entries](std::string_view name) {
    return *std::find_if(entries.begin(), entries.end(),
                         [name](const FolderEntry& entry) { return entry.name == name; });
  };
  const FolderEntry file = find("a.txt");
  EXPECT_FALSE(file.isFolder || file.isLink || file.hidden || file.readOnly);
  EXPECT_EQ(file.size, 5);
  EXPECT_TRUE(find("readme").readOnly);
  EXPECT_TRUE(find("sub.txt").isFolder);
  const FolderEntry linkDir = find("linkdir");
  EXPECT_TRUE(linkDir.isLink && linkDir.isFolder);  // walkers see the link and skip it
  const FolderEntry linkFile = find("linkfile.txt");
  EXPECT_TRUE(linkFile.isLink && !linkFile.isFolder);
  EXPECT_EQ(linkFile.size, 5);  // counts as the file it points to

  // AllFiles this time, because FilesAndFolders leaves hidden entries out.
  ASSERT_TRUE(ListFolder("C:\\list", "*", EntryFilter::AllFiles, entries));
  EXPECT_TRUE(find(".hidden.txt").hidden);
}

TEST_F(ListFolderTest, MissingFolderFails) {
  // Starts with one entry so that the check for empty proves the failed call clears the list.
  std::vector<FolderEntry> entries(1);
  EXPECT_FALSE(ListFolder("C:\\nothere", "*.*", EntryFilter::AllFiles, entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(ListFolder("C:\\list\\a.txt", "*.*", EntryFilter::AllFiles, entries));
  EXPECT_FALSE(ListFolder("Q:\\", "*.*", EntryFilter::AllFiles, entries));
}

TEST_F(ListFolderTest, AStopEndsTheListingOfAWalk) {
  OpenFolder folder;
  std::error_code error;
  ASSERT_TRUE(folder.Open("C:\\list", error));
  std::vector<FolderEntry> entries;
  std::stop_source source;
  ASSERT_TRUE(folder.ListNamesAndKinds("*", EntryFilter::FilesAndFolders, entries, error,
                                       source.get_token()));
  EXPECT_FALSE(entries.empty());
  // A stop request is permanent for its source, so the listing that succeeds has to come first.
  // That listing also leaves entries filled, which gives the check for empty below its meaning.
  source.request_stop();
  EXPECT_FALSE(folder.ListNamesAndKinds("*", EntryFilter::FilesAndFolders, entries, error,
                                        source.get_token()));
  EXPECT_EQ(error, std::errc::operation_canceled);
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace platform
