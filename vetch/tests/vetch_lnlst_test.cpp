// The node chain: linking at both ends and in the middle, removing, and the broken-chain reports.
#include <cstdint>
#include <vector>

#include "vetch/lnlst.h"
#include "vetch/ssval.h"
#include "vetch_chain_walk.h"
#include "vetch_fixture.h"

namespace vetch_test {
namespace {

using vetch::Handle;
using Values = std::vector<std::uint32_t>;
namespace chain = vetch::detail::chain;
namespace node = vetch::detail::node;

// Drives the chain operations on a fresh chain and checks the outcome through the raw links as
// well as the log. The chain is made after the base set-up has counted the live blocks and
// released before the base tear-down counts them again, so it is not taken for a leak. The
// accessors open the record anew at each call and so follow changes to the ends.
class VetchLnLst : public VetchTest {
 protected:
  void SetUp() override {
    VetchTest::SetUp();
    chain_ = vetch::LnLstNew();
    ASSERT_NE(chain_, 0u);
  }
  void TearDown() override {
    chain_ = vetch::LnLstFree(chain_);
    VetchTest::TearDown();
  }
  vetch::detail::Record Chain() const { return vetch::detail::OpenChain(chain_); }
  Handle First() const { return Chain().Get(chain::kFirst); }
  Handle Last() const { return Chain().Get(chain::kLast); }
  static Handle Next(Handle at) { return vetch::detail::OpenNode(at).Get(node::kNext); }

  Handle chain_ = 0;
};

// The chain grows as 2; 1 2; 1 2 4; 1 15 2 4; 1 15 2 3 4; then 0 goes in front and 5 at the end.
// First() and Last() are read again for each call, so the last two inserts hit the current ends.
TEST_F(VetchLnLst, InsertionsKeepOrderLinksAndCount) {
  vetch::LnLstAddLast(chain_, 2);
  vetch::LnLstAddFirst(chain_, 1);
  vetch::LnLstAddLast(chain_, 4);
  vetch::LnLstInsertAfter(chain_, First(), 15);  // middle
  vetch::LnLstInsertBefore(chain_, Last(), 3);   // middle
  vetch::LnLstInsertBefore(chain_, First(), 0);  // becomes first
  vetch::LnLstInsertAfter(chain_, Last(), 5);    // becomes last
  EXPECT_EQ(ChainValues(chain_), (Values{0, 1, 15, 2, 3, 4, 5}));
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchLnLst, RemovingFirstMiddleLastAndTheOnlyNode) {
  for (std::uint32_t value : {1, 2, 3, 4}) vetch::LnLstAddLast(chain_, value);
  // Next(First()) is the node with value 2, so this removal has to join 1 and 3.
  vetch::LnLstRemove(chain_, Next(First()));
  EXPECT_EQ(ChainValues(chain_), (Values{1, 3, 4}));
  vetch::LnLstRemove(chain_, First());
  EXPECT_EQ(ChainValues(chain_), (Values{3, 4}));
  vetch::LnLstRemove(chain_, Last());
  EXPECT_EQ(ChainValues(chain_), (Values{3}));
  vetch::LnLstRemove(chain_, First());
  EXPECT_EQ(ChainValues(chain_), Values{});
  EXPECT_EQ(First(), 0u);
  EXPECT_EQ(Last(), 0u);
  EXPECT_EQ(Logged(), Messages{});
}

TEST_F(VetchLnLst, ClearReleasesNodesButNotTheirValues) {
  const Handle value = vetch::SsValNewSet("kept");
  vetch::LnLstAddLast(chain_, value);
  // The same value sits in two nodes, so a clear that released values would meet it twice.
  vetch::LnLstAddLast(chain_, value);
  const Handle firstNode = First();
  vetch::LnLstClear(chain_);
  EXPECT_EQ(ChainValues(chain_), Values{});
  EXPECT_FALSE(vetch::detail::OpenNode(firstNode));
  EXPECT_EQ(vetch::SsValGet(value), "kept");
  vetch::SsValFree(value);
}

TEST_F(VetchLnLst, BadHandlesAreReportedUnderTheOperationsName) {
  vetch::LnLstAddLast(chain_, 1);
  const Handle at = First();
  vetch::LnLstAddLast(0, 1);
  vetch::LnLstAddFirst(at, 1);
  vetch::LnLstInsertBefore(chain_, 0, 1);
  vetch::LnLstInsertAfter(0, at, 1);
  // A live handle of the wrong kind: the chain itself is passed as the node.
  vetch::LnLstRemove(chain_, chain_);
  vetch::LnLstRemove(0, at);
  EXPECT_EQ(vetch::LnLstNewNode(at), 0u);
  vetch::LnLstClear(0);
  EXPECT_EQ(Logged(), (Messages{"LnLstAddLast:155", "LnLstAddFirst:155", "LnLstInsertBefore:155",
                                "LnLstInsertAfter:155", "LnLstRemove:155", "LnLstRemove:155",
                                "LnLstNewNode:155", "LnLstClear:155"}));
  EXPECT_EQ(ChainValues(chain_), (Values{1}));
}

// Links that disagree with the count: a node counted but never linked, and nodes of another
// chain handed to this one.
TEST_F(VetchLnLst, ChainsWhoseLinksDisagreeWithTheirCountAreLeftAlone) {
  const Handle other = vetch::LnLstNew();
  vetch::LnLstAddLast(other, 7);
  vetch::LnLstAddLast(other, 8);
  const vetch::detail::Record otherChain = vetch::detail::OpenChain(other);
  const Handle otherFirst = otherChain.Get(chain::kFirst);
  const Handle otherLast = otherChain.Get(chain::kLast);

  const Handle single = vetch::LnLstNew();
  vetch::LnLstAddLast(single, 9);
  vetch::LnLstRemove(chain_, vetch::detail::OpenChain(single).Get(chain::kFirst));  // counts none
  EXPECT_EQ(ChainValues(single), (Values{9})) << "the node must not be released";
  vetch::LnLstAddLast(chain_, 1);
  vetch::LnLstInsertBefore(chain_, otherFirst, 2);  // not first here, yet no previous
  vetch::LnLstInsertAfter(chain_, otherLast, 3);    // not last here, yet no next
  // Either insert would have had to change links of the other chain, so both chains are checked.
  EXPECT_EQ(ChainValues(chain_), (Values{1}));
  EXPECT_EQ(ChainValues(other), (Values{7, 8}));

  // From here chain_ counts 2 with one node linked, and ChainValues would fail on it. Its values
  // are therefore checked before this point.
  const Handle orphan = vetch::LnLstNewNode(chain_);  // counted, not linked
  const Handle empty = vetch::LnLstNew();
  const Handle unlinked = vetch::LnLstNewNode(empty);
  // The count is 1 but there is no first or last node, so both calls are refused and the count
  // stays 1. A node made for them and not released would show in the leak check at tear-down.
  vetch::LnLstAddLast(empty, 4);
  vetch::LnLstAddFirst(empty, 5);
  EXPECT_EQ(vetch::detail::OpenChain(empty).Get(chain::kCount), 1u);
  EXPECT_EQ(vetch::detail::OpenChain(empty).Get(chain::kFirst), 0u);
  EXPECT_EQ(Logged(), (Messages{"LnLstRemove:164", "LnLstInsertBefore:164", "LnLstInsertAfter:164",
                                "LnLstAddLast:164", "LnLstAddFirst:164"}));

  // No link leads to these two nodes, so they are released by their own handles.
  vetch::MemFree(orphan);
  vetch::MemFree(unlinked);
  vetch::LnLstFree(empty);
  vetch::LnLstFree(other);
  vetch::LnLstFree(single);
}

}  // namespace
}  // namespace vetch_test
