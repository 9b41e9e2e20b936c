// LnLst: creating, clearing and releasing chains, and making nodes.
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

// Creates, empties and releases chains, and makes the nodes that the insertions link. Each
// function has its own static busy flag, so calls to one function run one at a time while
// different functions may overlap. A nonzero handle that does not open as a chain is logged and
// not followed.
Handle LnLstNew() {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = Record::Create(kLnLstTag, chain::kFields);
  if (!record) LibErrLog("LnLstNew", LibErrAlloc);
  return record.handle();
}

Handle LnLstFree(Handle chain) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (chain == 0) return 0;
  if (!OpenChain(chain)) {
    LibErrLog("LnLstFree", LibErrHandle);
    return 0;
  }
  // The nodes must go first, since only the chain record leads to them. LnLstClear takes a
  // different flag, so this nested call does not wait on itself.
  LnLstClear(chain);
  return MemFree(chain);
}

void LnLstClear(Handle chain) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenChain(chain);
  if (!record) {
    LibErrLog("LnLstClear", LibErrHandle);
    return;
  }
  // A released node no longer opens, so the walk ends even on a damaged chain.
  for (Record current = OpenNode(record.Get(chain::kFirst)); current;) {
    // The link must be read before MemFree releases the node that holds it.
    const Handle next = current.Get(node::kNext);
    MemFree(current.handle());
    current = OpenNode(next);
  }
  record.Set(chain::kFirst, 0);
  record.Set(chain::kLast, 0);
  record.Set(chain::kCount, 0);
}

Handle LnLstNewNode(Handle chain) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenChain(chain);
  if (!record) {
    LibErrLog("LnLstNewNode", LibErrHandle);
    return 0;
  }
  const Record fresh = Record::Create(kLnLstNodeTag, node::kFields);
  if (!fresh) {
    LibErrLog("LnLstNewNode", LibErrAlloc);
    return 0;
  }
  // Counted only once the node exists, so a failed allocation leaves the count unchanged.
  record.Set(chain::kCount, record.Get(chain::kCount) + 1);
  return fresh.handle();
}

}  // namespace vetch
