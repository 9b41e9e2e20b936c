// MemAlloc and MemFree, and the seam that makes allocations fail in tests.
#include "vetch/memory.h"

#include <atomic>
#include <limits>

#include "handle_table.h"
#include "vetch/busy.h"
#include "vetch/log.h"
#include "vetch/testing.h"

namespace vetch {
namespace {

// As failFrom this is a number the counter does not reach in practice, so no allocation fails; as
// failUntil it leaves the window open-ended.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// Allocations are numbered from 1; those in [failFrom, failUntil) fail.
std::atomic<std::int64_t> allocationNumber{0};
std::atomic<std::int64_t> failFrom{kNever};
std::atomic<std::int64_t> failUntil{kNever};

bool AllocationShouldFail() {
  // The number advances even when no fault is set, so FailAllocations can count from the current
  // position.
  const std::int64_t number = ++allocationNumber;
  return number >= failFrom.load() && number < failUntil.load();
}

}  // namespace

Handle MemAlloc(std::int32_t size) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  // A size of 0 or less is refused before the counter is touched and so uses up no allocation
  // number.
  if (size <= 0 || AllocationShouldFail()) return 0;
  return detail::AllocateBlock(static_cast<std::uint32_t>(size));
}

// The result is 0 in every case, so a caller can release a block and return or store a cleared
// handle in one step. Passing 0 does nothing and is not reported.
Handle MemFree(Handle block) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (block != 0 && !detail::ReleaseBlock(block)) LibErrLog("MemFree", LibErrHandle);
  return 0;
}

namespace testing {

void FailAllocations(int first, int count) {
  // With 10 allocations made, first 2 and count 3 give the window from 12 up to 15, so numbers 12,
  // 13 and 14 fail. A first of 1 means the next allocation.
  const std::int64_t from = allocationNumber.load() + first;
  // The window is closed while its end moves and opened last, so a concurrent allocation does not
  // meet the new end with the old start.
  failFrom = kNever;
  failUntil = count == std::numeric_limits<int>::max() ? kNever : from + count;
  failFrom = from;
}

void ClearAllocationFaults() {
  failFrom = kNever;
  failUntil = kNever;
}

std::int64_t LiveBlocks() {
  return detail::LiveBlockCount();
}

}  // namespace testing
}  // namespace vetch
