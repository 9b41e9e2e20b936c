// SsLst: creating, clearing and releasing lists.
#include "record.h"
#include "vetch/busy.h"
#include "vetch/lnlst.h"
#include "vetch/log.h"
#include "vetch/sslst.h"
#include "vetch/ssval.h"

namespace vetch {

using detail::OpenList;
using detail::OpenListChain;
using detail::OpenNode;
using detail::Record;
namespace chain = detail::chain;
namespace node = detail::node;
namespace sslst = detail::sslst;

Handle SsLstNew() {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = Record::Create(kSsLstTag, sslst::kFields);
  if (!record) {
    LibErrLog("SsLstNew", LibErrAlloc);
    return 0;
  }
  const Handle chainHandle = LnLstNew();
  // Without a chain the list would be unusable, so its record is released again; MemFree supplies
  // the 0 to return.
  if (chainHandle == 0) return MemFree(record.handle());
  record.Set(sslst::kChain, chainHandle);
  return record.handle();
}

Handle SsLstFree(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (list == 0) return 0;
  // OpenList is used instead of OpenListChain so that a list whose chain no longer opens can still
  // have its own record released.
  const Record record = OpenList(list);
  if (!record) {
    LibErrLog("SsLstFree", LibErrHandle);
    return 0;
  }
  // The order runs from the inside out: texts are reachable only through the nodes, and the chain
  // only through the list record, which is therefore freed last.
  SsLstClear(list);
  LnLstFree(record.Get(sslst::kChain));
  return MemFree(list);
}

// Success is the tag value, not 1, so callers should test for nonzero. The chain is not examined,
// and an invalid handle is not reported.
std::uint32_t SsLstIsValid(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return OpenList(list) ? kSsLstTag : 0;
}

void SsLstClear(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  if (!chainRecord) {
    LibErrLog("SsLstClear", LibErrHandle);
    return;
  }
  // Only text records are freed in this loop. The nodes stay alive until LnLstClear, so kNext can
  // still be read after the entry's value is gone.
  for (Record entry = OpenNode(chainRecord.Get(chain::kFirst)); entry;
       entry = OpenNode(entry.Get(node::kNext)))
    SsValFree(entry.Get(node::kValue));
  LnLstClear(chainRecord.handle());
}

}  // namespace vetch
