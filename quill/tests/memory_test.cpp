// The heap and the element records: zero fill, injected failures, owned text blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "quill/alloc_fault.h"
#include "quill/arr_item.h"
#include "quill/memory.h"
#include "test_support.h"

namespace quill::test {
namespace {

bool AllZero(const void* block, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(block);
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// The record is packed: its pointer is read by value, never bound to a reference.
const char* TextOf(const ArrItem& item) {
  return item.text;
}

class QuillMemoryTest : public LogTest {};

TEST_F(QuillMemoryTest, BlocksAreZeroFilledAndGrowthTooAfterAShrink) {
  EXPECT_EQ(MemAlloc(0), nullptr);
  void* block = MemAlloc(64);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllZero(block, 64));
  std::memset(block, 0xAB, 64);
  // A shrink followed by growth must not bring the old bytes back.
  block = MemReAlloc(block, 8);
  block = MemReAlloc(block, 4096);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(block)[7], 0xAB);
  EXPECT_TRUE(AllZero(static_cast<char*>(block) + 8, 4096 - 8));
  EXPECT_EQ(MemFree(block), nullptr);
  EXPECT_EQ(MemFree(nullptr), nullptr);

  void* fresh = MemReAlloc(nullptr, 16);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(AllZero(fresh, 16));
  EXPECT_EQ(MemReAlloc(fresh, 0), nullptr);  // size 0 releases
}

TEST_F(QuillMemoryTest, InjectedFailuresHitExactlyTheChosenAllocations) {
  fault::FailAllocations(2, 2);
  void* first = MemAlloc(8);
  void* second = MemAlloc(8);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  // A failed resize leaves the old block as it was.
  static_cast<char*>(first)[0] = 'k';
  EXPECT_EQ(MemReAlloc(first, 800), nullptr);
  EXPECT_EQ(static_cast<char*>(first)[0], 'k');
  void* fourth = MemAlloc(8);
  EXPECT_NE(fourth, nullptr);
  MemFree(first);
  MemFree(fourth);
}

TEST_F(QuillMemoryTest, ItemOwnsACopyWithZeroBytesAndATerminator) {
  ArrItem item{};
  const std::string text("a\0b\r\n", 5);
  ItemSet(item, text);
  EXPECT_EQ(item.length, 5);
  EXPECT_EQ(TextOf(item)[5], '\0');
  EXPECT_EQ(ItemGet(item), text);
  // Setting from the record's own bytes must not read a released block.
  ItemSet(item, ItemView(item).substr(2));
  EXPECT_EQ(ItemGet(item), "b\r\n");
  ItemSet(item, "");
  EXPECT_EQ(item.length, 0);
  EXPECT_EQ(TextOf(item), nullptr);
  EXPECT_EQ(ItemGet(item), "");
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(QuillMemoryTest, ItemSetAllocationFailureLogsUnderTheHelperNameAndEmpties) {
  ArrItem item{};
  ItemSet(item, "old");
  fault::FailAllocations(1);
  ItemSet(item, "new");
  EXPECT_EQ(item.length, 0);
  EXPECT_EQ(TextOf(item), nullptr);
  EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"ItemSet:alloc fail"});
}

TEST_F(QuillMemoryTest, ItemsMoveHandlesOverlapBothWays) {
  ArrItem table[5]{};
  for (int i = 0; i < 4; ++i) table[i].length = i + 1;
  ItemsMove(table, 0, 1, 4);  // up by one, as Insert does
  EXPECT_EQ(table[1].length, 1);
  EXPECT_EQ(table[4].length, 4);
  ItemsMove(table, 1, 0, 4);  // back down, as Delete does
  for (int i = 0; i < 4; ++i) EXPECT_EQ(table[i].length, i + 1);
}

}  // namespace
}  // namespace quill::test
