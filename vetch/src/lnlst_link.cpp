// LnLst: linking values into a chain and unlinking nodes.
#include <cstdint>

#include "record.h"
#include "vetch/busy.h"
#include "vetch/lnlst.h"
#include "vetch/log.h"

namespace vetch {

using detail::OpenChain;
using detail::OpenNode;
using detail::Record;
namespace chain = detail::chain;
namespace node = detail::node;

namespace {

// A new node of the chain holding value, not yet linked; invalid when it could not be made.
Record NewNode(Handle chainHandle, std::uint32_t value) {
  // The result of LnLstNewNode goes straight into OpenNode, so a failed creation ends as an
  // invalid Record, which callers test before linking.
  const Record fresh = OpenNode(LnLstNewNode(chainHandle));
  if (fresh) fresh.Set(node::kValue, value);
  return fresh;
}

// Links fresh between before and before's next (which may be 0); fresh becomes last when
// before was last.
void LinkAfter(const Record& chainRecord, const Record& before, const Record& fresh) {
  // Read first, because before's kNext is overwritten below and is this function's only way to the
  // rest of the chain. Linking F after A in the chain A-B: after is B, F gets A and B as
  // neighbours, B's kPrev and A's kNext become F, and kLast stays B.
  const Handle after = before.Get(node::kNext);
  fresh.Set(node::kPrev, before.handle());
  fresh.Set(node::kNext, after);
  // At the end of the chain after is 0, which opens as an invalid Record, so there is no back link
  // to set.
  if (const Record next = OpenNode(after)) next.Set(node::kPrev, fresh.handle());
  before.Set(node::kNext, fresh.handle());
  if (chainRecord.Get(chain::kLast) == before.handle())
    chainRecord.Set(chain::kLast, fresh.handle());
}

// The mirror of LinkAfter: after's kPrev may be 0, and when after was first, fresh takes its place
// in kFirst. Neither helper changes kCount.
void LinkBefore(const Record& chainRecord, const Record& after, const Record& fresh) {
  const Handle before = after.Get(node::kPrev);
  fresh.Set(node::kNext, after.handle());
  fresh.Set(node::kPrev, before);
  if (const Record previous = OpenNode(before)) previous.Set(node::kNext, fresh.handle());
  after.Set(node::kPrev, fresh.handle());
  if (chainRecord.Get(chain::kFirst) == after.handle())
    chainRecord.Set(chain::kFirst, fresh.handle());
}

// The first node of an empty chain.
void LinkOnly(Handle chainHandle, const Record& chainRecord, std::uint32_t value) {
  const Record fresh = NewNode(chainHandle, value);
  if (!fresh) return;
  // In a chain of one node both ends name that node. When the node could not be made, both fields
  // keep their old values.
  chainRecord.Set(chain::kFirst, fresh.handle());
  chainRecord.Set(chain::kLast, fresh.handle());
}

}  // namespace

void LnLstAddLast(Handle chainHandle, std::uint32_t value) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenChain(chainHandle);
  if (!record) {
    LibErrLog("LnLstAddLast", LibErrHandle);
    return;
  }
  // An empty chain has no last node to open and would be reported as LibErrChain below, so it
  // takes its own path.
  if (record.Get(chain::kCount) == 0) {
    LinkOnly(chainHandle, record, value);
    return;
  }
  const Record last = OpenNode(record.Get(chain::kLast));
  // The neighbour is opened before a node is made, so this error path has nothing to release.
  if (!last) {
    LibErrLog("LnLstAddLast", LibErrChain);
    return;
  }
  if (const Record fresh = NewNode(chainHandle, value)) LinkAfter(record, last, fresh);
}

void LnLstAddFirst(Handle chainHandle, std::uint32_t value) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenChain(chainHandle);
  if (!record) {
    LibErrLog("LnLstAddFirst", LibErrHandle);
    return;
  }
  if (record.Get(chain::kCount) == 0) {
    LinkOnly(chainHandle, record, value);
    return;
  }
  // A nonzero count promises a first node. If it does not open, the chain is left as it was.
  const Record first = OpenNode(record.Get(chain::kFirst));
  if (!first) {
    LibErrLog("LnLstAddFirst", LibErrChain);
    return;
  }
  if (const Record fresh = NewNode(chainHandle, value)) LinkBefore(record, first, fresh);
}

void LnLstInsertBefore(Handle chainHandle, Handle nodeHandle, std::uint32_t value) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenChain(chainHandle);
  const Record at = OpenNode(nodeHandle);
  if (!record || !at) {
    LibErrLog("LnLstInsertBefore", LibErrHandle);
    return;
  }
  // The first node has no previous node and would fail the neighbour check below, so it goes to
  // LnLstAddFirst, which has a BusyFlag of its own.
  if (record.Get(chain::kFirst) == nodeHandle) {
    LnLstAddFirst(chainHandle, value);
    return;
  }
  // LinkBefore skips a previous node that does not open, which would leave the new node out of a
  // walk from kFirst. The check therefore comes before the node is made.
  if (!OpenNode(at.Get(node::kPrev))) {
    LibErrLog("LnLstInsertBefore", LibErrChain);
    return;
  }
  if (const Record fresh = NewNode(chainHandle, value)) LinkBefore(record, at, fresh);
}

void LnLstInsertAfter(Handle chainHandle, Handle nodeHandle, std::uint32_t value) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenChain(chainHandle);
  const Record at = OpenNode(nodeHandle);
  if (!record || !at) {
    LibErrLog("LnLstInsertAfter", LibErrHandle);
    return;
  }
  // The last node has no next node to check, so inserting after it is the same as adding at the
  // end.
  if (record.Get(chain::kLast) == nodeHandle) {
    LnLstAddLast(chainHandle, value);
    return;
  }
  if (!OpenNode(at.Get(node::kNext))) {
    LibErrLog("LnLstInsertAfter", LibErrChain);
    return;
  }
  if (const Record fresh = NewNode(chainHandle, value)) LinkAfter(record, at, fresh);
}

// The node must belong to this chain, as only the tags of the two records are checked. Its value
// is not released here; SsLstRemove frees the text record before calling this.
void LnLstRemove(Handle chainHandle, Handle nodeHandle) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record at = OpenNode(nodeHandle);
  const Record record = OpenChain(chainHandle);
  if (!at || !record) {
    LibErrLog("LnLstRemove", LibErrHandle);
    return;
  }
  // Both links are copied out before anything changes. Removing B from A-B-C makes A's kNext C and
  // C's kPrev A; removing a sole node sets kFirst and kLast to 0.
  const Handle next = at.Get(node::kNext);
  const Handle previous = at.Get(node::kPrev);
  if (record.Get(chain::kFirst) == nodeHandle) record.Set(chain::kFirst, next);
  if (record.Get(chain::kLast) == nodeHandle) record.Set(chain::kLast, previous);
  if (const Record before = OpenNode(previous)) before.Set(node::kNext, next);
  if (const Record after = OpenNode(next)) after.Set(node::kPrev, previous);
  const std::uint32_t count = record.Get(chain::kCount);
  // The count is unsigned, so lowering 0 would wrap to 4294967295.
  if (count == 0) {
    LibErrLog("LnLstRemove", LibErrChain);
    return;
  }
  record.Set(chain::kCount, count - 1);
  MemFree(nodeHandle);
}

}  // namespace vetch
