// Whole-list texts: clone, join, join as lines, and splitting a text at its line ends.
#include <string>
#include <vector>

#include "vetch/sslst.h"
#include "vetch_fixture.h"
#include "vetch_list_helpers.h"

namespace vetch_test {
namespace {

using VetchListText = VetchTest;

// These tests turn a text into list entries, entries back into one text, and one list into
// another. Splitting treats a carriage return and line feed pair as the end of an entry, not as a
// separator, so a final pair adds no empty entry.
TEST_F(VetchListText, SplitLinesCutsOnlyAtCarriageReturnLineFeed) {
  struct Case {
    std::string text;
    Texts entries;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"line\r\nx", {"line", "x"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"lone\rcr\nand lf", {"lone\rcr\nand lf"}},
      {"a\r\r\nb", {"a\r", "b"}},
      {std::string("z\0\r\n\0", 5), {std::string("z\0", 2), std::string(1, '\0')}},
  };
  // One list serves all rows, and the first row's empty text must clear the old entry.
  OwnedList list{"old entry"};
  for (const Case& c : cases) {
    vetch::SsLstSplitLines(list, c.text);
    EXPECT_EQ(TextsOf(list), c.entries) << c.text;
  }
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchListText, JoinAndJoinLines) {
  OwnedList empty;
  EXPECT_EQ(vetch::SsLstJoin(empty), "");
  EXPECT_EQ(vetch::SsLstJoinLines(empty), "");
  OwnedList list{"a", "", "b\r\nc"};
  EXPECT_EQ(vetch::SsLstJoin(list), "ab\r\nc");
  // Every entry gets a line end, the last included. Splitting this text again would give four
  // entries, because the third holds a line end itself.
  EXPECT_EQ(vetch::SsLstJoinLines(list), "a\r\n\r\nb\r\nc\r\n");
}

TEST_F(VetchListText, CloneCopiesTextsIntoAnIndependentList) {
  OwnedList list{"one", "", "three"};
  vetch::Handle copy = vetch::SsLstClone(list);
  ASSERT_NE(copy, 0u);
  vetch::SsLstSet(vetch::SsLstFirst(list), "changed");
  vetch::SsLstPop(list);
  EXPECT_EQ(TextsOf(copy), (Texts{"one", "", "three"}));
  // The copy still holds three entries here and is cleared only afterwards.
  vetch::Handle emptyCopy = vetch::SsLstClone(copy);
  vetch::SsLstClear(copy);
  EXPECT_EQ(TextsOf(emptyCopy), (Texts{"one", "", "three"}));
  // Clones are held as bare handles, so they are freed by hand.
  copy = vetch::SsLstFree(copy);
  emptyCopy = vetch::SsLstFree(emptyCopy);
}

}  // namespace
}  // namespace vetch_test
