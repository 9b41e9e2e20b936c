// Handles and memory blocks: zero-filled blocks, and every kind of bad handle rejected safely.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../src/handle_table.h"
#include "vetch/lnlst.h"
#include "vetch/memory.h"
#include "vetch/sslst.h"
#include "vetch/ssval.h"
#include "vetch_fixture.h"

namespace vetch_test {
namespace {

using vetch::Handle;
using VetchHandles = VetchTest;

TEST_F(VetchHandles, MemAllocGivesZeroFilledBlocksOfTheAskedSize) {
  const Handle block = vetch::MemAlloc(37);
  ASSERT_NE(block, 0u);
  const vetch::detail::Block bytes = vetch::detail::ResolveBlock(block);
  ASSERT_EQ(bytes.size, 37u);
  EXPECT_EQ(std::vector<std::byte>(bytes.data, bytes.data + 37), std::vector<std::byte>(37));
  EXPECT_EQ(vetch::MemFree(block), 0u);
  EXPECT_EQ(vetch::MemAlloc(0), 0u);
  EXPECT_EQ(vetch::MemAlloc(-5), 0u);
  EXPECT_EQ(vetch::MemFree(0), 0u);
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchHandles, HandlesAreDistinctAndNeverSmallNumbers) {
  std::set<Handle> seen;
  std::vector<Handle> blocks;
  for (int i = 0; i < 1000; ++i) {
    blocks.push_back(vetch::MemAlloc(4));
    EXPECT_GE(blocks.back(), 1u << 24);
    EXPECT_TRUE(seen.insert(blocks.back()).second);
  }
  for (Handle& block : blocks) block = vetch::MemFree(block);
}

TEST_F(VetchHandles, ReleasingTwiceIsReportedAndHarmless) {
  const Handle block = vetch::MemAlloc(8);
  vetch::MemFree(block);
  EXPECT_EQ(vetch::MemFree(block), 0u);
  EXPECT_EQ(vetch::MemFree(0x12345678), 0u);
  EXPECT_EQ(Logged(), (Messages{"MemFree:155", "MemFree:155"}));
}

TEST_F(VetchHandles, AReleasedHandleStaysDeadWhileItsSlotIsReused) {
  const Handle list = vetch::SsLstNew();
  const std::uint32_t slot = vetch::detail::SplitHandle(list).slot;
  vetch::SsLstFree(list);
  // A freed slot waits in line behind every slot freed before it (by earlier tests of this program
  // too), so lists are made and freed until it comes round.
  int reuses = 0;
  for (int i = 0; i < 4000000 && reuses == 0; ++i) {
    const Handle again = vetch::SsLstNew();
    // Checked while the block that took over the slot is alive, not only once it is free again.
    if (vetch::detail::SplitHandle(again).slot == slot) {
      ++reuses;
      EXPECT_NE(again, list);
      EXPECT_NE(vetch::SsLstIsValid(again), 0u);
      EXPECT_EQ(vetch::SsLstIsValid(list), 0u);
      EXPECT_FALSE(vetch::detail::ResolveBlock(list));
    }
    vetch::SsLstFree(again);
  }
  EXPECT_GT(reuses, 0);
  EXPECT_EQ(vetch::SsLstCount(list), 0);
  EXPECT_EQ(Logged(), Messages{"SsLstCount:155"});
}

// The bands of slots: every slot and generation the table can give out makes a handle of its
// own that splits back into them, never 0 and never a small number.
TEST_F(VetchHandles, EverySlotAndGenerationHasAHandleOfItsOwn) {
  using vetch::detail::HandleParts;
  constexpr std::uint32_t k24 = 1u << 24, k27 = 1u << 27, k28 = 1u << 28;
  const HandleParts cases[] = {
      {0, 1},
      {0, 127},
      {k24 - 1, 1},
      {k24 - 1, 127},
      {k24, 1},  // the second band: up to 7 generations
      {k24, 7},
      {k24 + k27 - 1, 7},
      {k24 + k27, 1},  // the third band: one generation
      {k24 + k27 + k28 - 1, 1},
      {k24 + k27 + k28, 0},  // the last band: slots alone
      {vetch::detail::SlotLimit() - 1, 0},
  };
  EXPECT_GT(vetch::detail::SlotLimit(), 1u << 29);
  std::set<Handle> seen;
  for (const HandleParts& parts : cases) {
    const Handle handle = vetch::detail::JoinHandle(parts);
    EXPECT_GE(handle, k24) << parts.slot;
    EXPECT_TRUE(seen.insert(handle).second) << parts.slot;
    EXPECT_EQ(vetch::detail::SplitHandle(handle), parts) << parts.slot;
  }
}

// Each operation given a handle it must refuse: 0, a number never handed out, a released
// record, or a record of another kind.
TEST_F(VetchHandles, EveryBadHandleGivesTheNeutralResultAndOneReport) {
  const Handle list = vetch::SsLstNew();
  vetch::SsLstAdd(list, "entry");
  const Handle node = vetch::SsLstFirst(list);
  const Handle value = vetch::SsValNewSet("text");
  const Handle chain = vetch::LnLstNew();
  const Handle raw = vetch::MemAlloc(64);
  const Handle released = vetch::SsValNew();
  vetch::SsValFree(released);

  struct Case {
    const char* what;
    std::function<void()> call;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"0 as a list", [] { EXPECT_EQ(vetch::SsLstCount(0), 0); }, "SsLstCount:155"},
      {"garbage as a list", [] { EXPECT_EQ(vetch::SsLstFirst(0x7FFFFFFF), 0u); }, "SsLstFirst:155"},
      {"a node as a list", [node] { EXPECT_EQ(vetch::SsLstLast(node), 0u); }, "SsLstLast:155"},
      {"a raw block as a list", [raw] { EXPECT_EQ(vetch::SsLstJoin(raw), ""); }, "SsLstJoin:155"},
      {"a list as a node", [list] { EXPECT_EQ(vetch::SsLstNext(list), 0u); }, "SsLstNext:155"},
      {"a value as a node", [value] { EXPECT_EQ(vetch::SsLstGet(value), ""); }, "SsLstGet:155"},
      {"a list as a value", [list] { EXPECT_EQ(vetch::SsValGet(list), ""); }, "SsValGet:155"},
      {"a released value", [released] { EXPECT_EQ(vetch::SsValGet(released), ""); },
       "SsValGet:155"},
      {"a node as a chain", [node] { vetch::LnLstClear(node); }, "LnLstClear:155"},
      {"a chain as a value", [chain] { vetch::SsValSet(chain, "x"); }, "SsValSet:155"},
      {"a value as a list to free", [value] { EXPECT_EQ(vetch::SsLstFree(value), 0u); },
       "SsLstFree:155"},
      {"a list as a chain to free", [list] { EXPECT_EQ(vetch::LnLstFree(list), 0u); },
       "LnLstFree:155"},
      {"a chain as a value to free", [chain] { EXPECT_EQ(vetch::SsValFree(chain), 0u); },
       "SsValFree:155"},
      {"another generation of a live handle",
       [list] { EXPECT_EQ(vetch::SsLstCount(list ^ 0x01000000u), 0); }, "SsLstCount:155"},
      {"a handle from a band no slot has reached yet",
       [] { EXPECT_EQ(vetch::SsLstCount(0xE0000001u), 0); }, "SsLstCount:155"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(LogPath());
    c.call();
    EXPECT_EQ(Logged(), Messages{c.expected}) << c.what;
  }
  // The records given in the wrong place are untouched.
  EXPECT_EQ(vetch::SsLstGet(node), "entry");
  EXPECT_EQ(vetch::SsValGet(value), "text");

  vetch::SsLstFree(list);
  vetch::SsValFree(value);
  vetch::LnLstFree(chain);
  vetch::MemFree(raw);
}

TEST_F(VetchHandles, ReleasingZeroIsSilent) {
  EXPECT_EQ(vetch::SsLstFree(0), 0u);
  EXPECT_EQ(vetch::LnLstFree(0), 0u);
  EXPECT_EQ(vetch::SsValFree(0), 0u);
  EXPECT_EQ(vetch::SsLstIsValid(0), 0u);
  EXPECT_EQ(Logged(), Messages{});
}

}  // namespace
}  // namespace vetch_test
