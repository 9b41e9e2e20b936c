// RunTest: the timed sequence that exercises StringArrayC, one list line at a time.
#pragma once

#include <functional>
#include <string_view>

namespace arraytest {

// The size of the bulk steps in the program.
inline constexpr int kBulkSize = 800000;

// Runs the whole sequence with n values (n >= 2) and hands every list line to show, in order.
// Mismatches found by the checks appear as "fail at: " message boxes.
void RunTest(int n, const std::function<void(std::string_view)>& show);

}  // namespace arraytest
