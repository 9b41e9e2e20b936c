// Test seam: makes allocations of the library's heap fail on demand, so that every "alloc fail"
// path is exercised rather than assumed. Production code never calls it.
#pragma once

namespace quill::fault {

// The n-th allocation from now (1 = the next one) and the count - 1 after it fail. An allocation
// is a MemAlloc, or a MemReAlloc to a nonzero size.
void FailAllocations(int n, int count = 1);
void ClearAllocationFaults();

}  // namespace quill::fault
