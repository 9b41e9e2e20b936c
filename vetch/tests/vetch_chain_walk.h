// Reads a node chain's values through its links and checks the chain invariants on the way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../src/record.h"

namespace vetch_test {

// The values from first to last; fails the test when the links, ends or count disagree.
inline std::vector<std::uint32_t> ChainValues(vetch::Handle chainHandle) {
  using vetch::detail::OpenNode;
  namespace chain = vetch::detail::chain;
  namespace node = vetch::detail::node;
  std::vector<std::uint32_t> values;
  const vetch::detail::Record record = vetch::detail::OpenChain(chainHandle);
  if (!record) {
    ADD_FAILURE() << "not a chain";
    return values;
  }
  vetch::Handle previous = 0;
  for (vetch::detail::Record at = OpenNode(record.Get(chain::kFirst)); at;
       at = OpenNode(at.Get(node::kNext))) {
    EXPECT_EQ(at.Get(node::kPrev), previous) << "previous link of entry " << values.size();
    values.push_back(at.Get(node::kValue));
    previous = at.handle();
  }
  EXPECT_EQ(record.Get(chain::kLast), previous) << "last";
  EXPECT_EQ(record.Get(chain::kCount), values.size()) << "count";
  return values;
}

}  // namespace vetch_test
