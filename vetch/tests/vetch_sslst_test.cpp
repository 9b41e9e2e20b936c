// The string list: cursors, editing, releasing, and the report of an invalid handle.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "vetch/sslst.h"
#include "vetch/ssval.h"
#include "vetch/testing.h"
#include "vetch_fixture.h"
#include "vetch_list_helpers.h"

namespace vetch_test {
namespace {

using vetch::Handle;
using VetchSsLst = VetchTest;

// These tests work on a list through plain handles, one for the list and one for each node used as
// a cursor. A misused handle shows up in two ways: the call returns a neutral result such as 0 or
// an empty text, and the log gains a line made of a function name and a number. Tests therefore
// check the list's texts and then the whole log, where an empty log means that no call reported
// anything.
TEST_F(VetchSsLst, EditingAtBothEndsAndAroundACursor) {
  OwnedList list;
  vetch::SsLstAdd(list, "c");
  vetch::SsLstAddFirst(list, "a");
  // First and last are looked up afresh for each call. From a, c the list grows to a, b, c, then
  // start, a, b, c, then gets end at the back, and d goes in just before end.
  vetch::SsLstInsertAfter(list, vetch::SsLstFirst(list), "b");
  vetch::SsLstInsertBefore(list, vetch::SsLstFirst(list), "start");
  vetch::SsLstInsertAfter(list, vetch::SsLstLast(list), "end");
  vetch::SsLstInsertBefore(list, vetch::SsLstLast(list), "d");
  EXPECT_EQ(TextsOf(list), (Texts{"start", "a", "b", "c", "d", "end"}));

  // This is the node holding b in start, a, b, c, d, end. It has to stay valid while its text is
  // replaced and its neighbours a and c are removed.
  const Handle third = vetch::SsLstNext(vetch::SsLstNext(vetch::SsLstFirst(list)));
  // The explicit length keeps the zero byte, where a bare literal would stop after B.
  vetch::SsLstSet(third, std::string("B\0\r\n", 4));
  vetch::SsLstRemovePrev(list, third);
  vetch::SsLstRemoveNext(list, third);
  vetch::SsLstRemove(list, vetch::SsLstFirst(list));
  EXPECT_EQ(TextsOf(list), (Texts{std::string("B\0\r\n", 4), "d", "end"}));
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchSsLst, RemovingPastEitherEndReportsAndRemovesNothing) {
  OwnedList list{"only", "two"};
  // The first entry has nothing before it and the last nothing after it. Both calls report under
  // SsLstRemove, not under their own names.
  vetch::SsLstRemovePrev(list, vetch::SsLstFirst(list));
  vetch::SsLstRemoveNext(list, vetch::SsLstLast(list));
  EXPECT_EQ(TextsOf(list), (Texts{"only", "two"}));
  EXPECT_EQ(Logged(), (Messages{"SsLstRemove:155", "SsLstRemove:155"}));
}

TEST_F(VetchSsLst, RemovedNodesAreStaleCursors) {
  OwnedList list{"a", "b"};
  const Handle first = vetch::SsLstFirst(list);
  vetch::SsLstRemove(list, first);
  // The handle of a removed node is recognised as stale, so reading through it gives 0 or an empty
  // text, and removing it again leaves b in place.
  EXPECT_EQ(vetch::SsLstNext(first), 0u);
  EXPECT_EQ(vetch::SsLstGet(first), "");
  vetch::SsLstRemove(list, first);
  EXPECT_EQ(TextsOf(list), Texts{"b"});
  EXPECT_EQ(Logged(), (Messages{"SsLstNext:155", "SsLstGet:155", "SsLstRemove:155"}));
}

TEST_F(VetchSsLst, FreeReleasesEveryEntryAndIsValidTellsLists) {
  // Counted before the list exists, so an equal count at the end means the list, its nodes and
  // their texts were all released.
  const std::int64_t blocks = vetch::testing::LiveBlocks();
  Handle list = vetch::SsLstNew();
  EXPECT_EQ(vetch::SsLstIsValid(list), vetch::kSsLstTag);
  // The lengths run from 0 to 99, so an empty text is among the entries.
  for (int i = 0; i < 100; ++i)
    vetch::SsLstAdd(list, std::string(static_cast<std::size_t>(i), 'x'));
  // A node handle is live but is not a list; the check answers 0 without logging.
  EXPECT_EQ(vetch::SsLstIsValid(vetch::SsLstFirst(list)), 0u);
  vetch::SsLstClear(list);
  EXPECT_EQ(TextsOf(list), Texts{});
  // A cleared list can still be filled, and this entry leaves something for the free call to
  // release.
  vetch::SsLstAdd(list, "again");
  // Free returns 0, which overwrites the variable so that it no longer holds a dead handle.
  list = vetch::SsLstFree(list);
  EXPECT_EQ(list, 0u);
  EXPECT_EQ(vetch::testing::LiveBlocks(), blocks);
  EXPECT_EQ(Logged(), Messages{});
}

// Each operation that takes a list, given 0: its neutral result and a report in its own name.
TEST_F(VetchSsLst, EveryOperationReportsAnInvalidListUnderItsOwnName) {
  OwnedList other{"x"};
  // A real node from another list, so that in the insert and remove rows only the list handle is
  // invalid.
  const Handle node = vetch::SsLstFirst(other);
  struct Case {
    std::string name;
    std::function<void()> call;
  };
  // The file is never created, so the restore and load rows also show that the list is checked
  // before the missing file is noticed.
  const std::string path = Folder() + "file.txt";
  const std::vector<Case> cases = {
      {"SsLstClear", [] { vetch::SsLstClear(0); }},
      {"SsLstCount", [] { EXPECT_EQ(vetch::SsLstCount(0), 0); }},
      {"SsLstFirst", [] { EXPECT_EQ(vetch::SsLstFirst(0), 0u); }},
      {"SsLstLast", [] { EXPECT_EQ(vetch::SsLstLast(0), 0u); }},
      {"SsLstNext", [] { EXPECT_EQ(vetch::SsLstNext(0), 0u); }},
      {"SsLstPrev", [] { EXPECT_EQ(vetch::SsLstPrev(0), 0u); }},
      {"SsLstGet", [] { EXPECT_EQ(vetch::SsLstGet(0), ""); }},
      {"SsLstSet", [] { vetch::SsLstSet(0, "x"); }},
      {"SsLstAdd", [] { vetch::SsLstAdd(0, "x"); }},
      {"SsLstAddFirst", [] { vetch::SsLstAddFirst(0, "x"); }},
      {"SsLstInsertBefore", [node] { vetch::SsLstInsertBefore(0, node, "x"); }},
      {"SsLstInsertAfter", [node] { vetch::SsLstInsertAfter(0, node, "x"); }},
      {"SsLstRemove", [node] { vetch::SsLstRemove(0, node); }},
      {"SsLstRemovePrev", [node] { vetch::SsLstRemovePrev(0, node); }},
      {"SsLstRemoveNext", [node] { vetch::SsLstRemoveNext(0, node); }},
      {"SsLstPush", [] { vetch::SsLstPush(0, "x"); }},
      {"SsLstPeek", [] { EXPECT_EQ(vetch::SsLstPeek(0), ""); }},
      {"SsLstPop", [] { EXPECT_EQ(vetch::SsLstPop(0), ""); }},
      {"SsLstEnqueue", [] { vetch::SsLstEnqueue(0, "x"); }},
      {"SsLstQueuePeek", [] { EXPECT_EQ(vetch::SsLstQueuePeek(0), ""); }},
      {"SsLstDequeue", [] { EXPECT_EQ(vetch::SsLstDequeue(0), ""); }},
      {"SsLstPushFront", [] { vetch::SsLstPushFront(0, "x"); }},
      {"SsLstPushBack", [] { vetch::SsLstPushBack(0, "x"); }},
      {"SsLstPeekFront", [] { EXPECT_EQ(vetch::SsLstPeekFront(0), ""); }},
      {"SsLstPeekBack", [] { EXPECT_EQ(vetch::SsLstPeekBack(0), ""); }},
      {"SsLstPopFront", [] { EXPECT_EQ(vetch::SsLstPopFront(0), ""); }},
      {"SsLstPopBack", [] { EXPECT_EQ(vetch::SsLstPopBack(0), ""); }},
      {"SsLstClone", [] { EXPECT_EQ(vetch::SsLstClone(0), 0u); }},
      {"SsLstJoin", [] { EXPECT_EQ(vetch::SsLstJoin(0), ""); }},
      {"SsLstJoinLines", [] { EXPECT_EQ(vetch::SsLstJoinLines(0), ""); }},
      {"SsLstSplitLines", [] { vetch::SsLstSplitLines(0, "a\r\nb"); }},
      {"SsLstStore", [] { EXPECT_EQ(vetch::SsLstStore(0), ""); }},
      {"SsLstRestore", [] { vetch::SsLstRestore(0, std::string("\0\0\0\0", 4)); }},
      {"SsLstStoreFile", [path] { vetch::SsLstStoreFile(0, path); }},
      {"SsLstRestoreFile", [path] { vetch::SsLstRestoreFile(0, path); }},
      {"SsLstLoadFile", [path] { vetch::SsLstLoadFile(0, path); }},
      {"SsLstSaveFile", [path] { vetch::SsLstSaveFile(0, path); }},
      {"SsLstFolderFiles", [this] { vetch::SsLstFolderFiles(0, Folder(), "*"); }},
      {"SsLstFolderNames", [this] { vetch::SsLstFolderNames(0, Folder(), "*"); }},
  };
  for (const Case& c : cases) {
    // Starts each row with no log, so the comparison below sees only that row's messages.
    std::filesystem::remove(LogPath());
    c.call();
    // Exactly one message is allowed, under the name that was called. That holds for
    // SsLstRemovePrev and SsLstRemoveNext too, which report as SsLstRemove when the list is valid
    // but the neighbour is missing.
    EXPECT_EQ(Logged(), Messages{c.name + ":155"});
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << "no file is touched for an invalid list";
  EXPECT_EQ(TextsOf(other), Texts{"x"});
}

}  // namespace
}  // namespace vetch_test
