// Failing allocations: each one is reported by the operation that asked for it, the containers
// stay usable, and nothing allocated before the failure is lost.
#include <filesystem>
#include <string>

#include "vetch/lnlst.h"
#include "vetch/sslst.h"
#include "vetch/ssval.h"
#include "vetch/testing.h"
#include "vetch_fixture.h"

namespace vetch_test {
namespace {

using vetch::Handle;
using VetchAllocFaults = VetchTest;

TEST_F(VetchAllocFaults, CreatingAListFailsCleanly) {
  struct Case {
    int failing;
    std::string report;
  };
  for (const Case& c : {Case{1, "SsLstNew:158"}, Case{2, "LnLstNew:158"}}) {
    std::filesystem::remove(LogPath());
    vetch::testing::FailAllocations(c.failing, 1);
    EXPECT_EQ(vetch::SsLstNew(), 0u);
    EXPECT_EQ(Logged(), Messages{c.report});
  }
  vetch::testing::FailAllocations(1, 1);
  EXPECT_EQ(vetch::LnLstNew(), 0u);
  vetch::testing::FailAllocations(1, 1);
  EXPECT_EQ(vetch::SsValNew(), 0u);
}

// An append allocates the text record, its block and the node, in that order.
TEST_F(VetchAllocFaults, AnAppendThatLosesOnePieceKeepsTheRest) {
  struct Case {
    int failing;
    std::string report;
    int count;
    std::string text;
  };
  for (const Case& c : {Case{1, "SsValNew:158", 1, ""}, Case{2, "SsValSet:158", 1, ""},
                        Case{3, "LnLstNewNode:158", 0, ""}}) {
    std::filesystem::remove(LogPath());
    Handle list = vetch::SsLstNew();
    vetch::testing::FailAllocations(c.failing, 1);
    vetch::SsLstAdd(list, "text");
    vetch::testing::ClearAllocationFaults();
    EXPECT_EQ(vetch::SsLstCount(list), c.count) << c.report;
    EXPECT_EQ(Logged(), Messages{c.report});
    vetch::SsLstAdd(list, "after");
    EXPECT_EQ(vetch::SsLstPeek(list), "after") << "the list stays usable";
    list = vetch::SsLstFree(list);
  }
}

TEST_F(VetchAllocFaults, AnEntryWithoutTextRecordReadsEmptyAndCannotBeStored) {
  Handle list = vetch::SsLstNew();
  vetch::SsLstAdd(list, "a");
  vetch::testing::FailAllocations(1, 1);
  vetch::SsLstAdd(list, "b");
  vetch::testing::ClearAllocationFaults();
  EXPECT_EQ(vetch::SsLstGet(vetch::SsLstLast(list)), "");
  EXPECT_EQ(vetch::SsLstStore(list), "");
  EXPECT_EQ(vetch::SsLstJoin(list), "a");
  EXPECT_EQ(Logged(), (Messages{"SsValNew:158", "SsValGet:155", "SsLstStore:159", "SsValGet:155"}));
  list = vetch::SsLstFree(list);
}

TEST_F(VetchAllocFaults, ReplacingATextThatCannotBeStoredLeavesItEmpty) {
  Handle value = vetch::SsValNewSet("old");
  vetch::testing::FailAllocations(1, 1);
  vetch::SsValSet(value, "new");
  EXPECT_EQ(vetch::SsValGet(value), "");
  EXPECT_EQ(Logged(), Messages{"SsValSet:158"});
  value = vetch::SsValFree(value);
}

// Every allocation of a run through most list operations fails in turn (alone, and with all
// after it): no crash, and once everything is released no block is left over.
TEST_F(VetchAllocFaults, EveryFailingAllocationOfAWholeRunIsSurvived) {
  const std::int64_t blocks = vetch::testing::LiveBlocks();
  for (const bool failTheRest : {false, true}) {
    for (int failing = 1; failing <= 80; ++failing) {
      vetch::testing::FailAllocations(failing, failTheRest ? 1 << 30 : 1);
      Handle list = vetch::SsLstNew();
      vetch::SsLstAdd(list, "one");
      vetch::SsLstAddFirst(list, "zero");
      vetch::SsLstInsertAfter(list, vetch::SsLstFirst(list), "half");
      Handle copy = vetch::SsLstClone(list);
      vetch::SsLstRestore(copy, vetch::SsLstStore(list));
      vetch::SsLstSplitLines(list, "a\r\nb\r\nc");
      vetch::SsLstPop(copy);
      vetch::SsLstSet(vetch::SsLstFirst(copy), "changed");
      copy = vetch::SsLstFree(copy);
      list = vetch::SsLstFree(list);
      vetch::testing::ClearAllocationFaults();
      ASSERT_EQ(vetch::testing::LiveBlocks(), blocks) << "failing allocation " << failing;
    }
  }
}

}  // namespace
}  // namespace vetch_test
