// The text record: bytes in and out unchanged, empty texts without a block, release of old blocks.
#include <string>

#include "../src/record.h"
#include "vetch/memory.h"
#include "vetch/ssval.h"
#include "vetch/testing.h"
#include "vetch_fixture.h"

namespace vetch_test {
namespace {

using vetch::Handle;
namespace ssval = vetch::detail::ssval;
using VetchSsVal = VetchTest;

// A value is written and read through its handle, then its record is opened directly to see the
// length and block behind it. Counting live blocks shows whether replaced text is released.
TEST_F(VetchSsVal, KeepsEveryByteAndReplacesTheBlock) {
  const std::string bytes("a\0b\r\n\xff\x1a", 7);
  Handle value = vetch::SsValNewSet(bytes);
  EXPECT_EQ(vetch::SsValGet(value), bytes);
  // Counted while the first text is held, so releasing one block and taking another leaves the
  // number unchanged.
  const std::int64_t blocks = vetch::testing::LiveBlocks();
  vetch::SsValSet(value, "longer text than before");
  EXPECT_EQ(vetch::SsValGet(value), "longer text than before");
  EXPECT_EQ(vetch::testing::LiveBlocks(), blocks) << "the old block must be released";
  const vetch::detail::Record record = vetch::detail::OpenValue(value);
  EXPECT_EQ(record.Get(ssval::kLength), 23u);
  value = vetch::SsValFree(value);
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchSsVal, AnEmptyTextHasNoBlockAndReadsWithoutReport) {
  const Handle value = vetch::SsValNewSet("text");
  // Round 0 empties the value by setting an empty text and round 1 by clearing it; both must leave
  // the same record.
  for (int round = 0; round < 2; ++round) {
    if (round == 0)
      vetch::SsValSet(value, "");
    else
      vetch::SsValClear(value);
    const vetch::detail::Record record = vetch::detail::OpenValue(value);
    EXPECT_EQ(record.Get(ssval::kLength), 0u);
    EXPECT_EQ(record.Get(ssval::kBlock), 0u);
    EXPECT_EQ(vetch::SsValGet(value), "");
    // Gives the next round, or the final free, a text to release.
    vetch::SsValSet(value, "again");
  }
  vetch::SsValFree(value);
  Handle empty = vetch::SsValNewSet("");
  // An empty text still gets a real handle, so 0 does not stand for it.
  EXPECT_NE(empty, 0u);
  EXPECT_EQ(vetch::SsValGet(empty), "");
  empty = vetch::SsValFree(empty);
  EXPECT_EQ(Logged(), Messages{});
}

}  // namespace
}  // namespace vetch_test
