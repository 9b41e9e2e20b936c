// Test seams: failing allocations, a log in another folder, and a count of live blocks.
// Production code never calls them.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace vetch::testing {

// Allocation number first (1 = the next one) and the count - 1 after it fail, until
// ClearAllocationFaults().
void FailAllocations(int first, int count = std::numeric_limits<int>::max());
void ClearAllocationFaults();

// Sends the log to folder instead of the executable's folder; an empty folder restores it.
void SetLogFolder(std::string_view folder);

// Blocks allocated and not yet released, for leak checks.
std::int64_t LiveBlocks();

}  // namespace vetch::testing
