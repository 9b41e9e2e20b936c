// SsLst: adding, inserting and removing entries.
#include <string_view>

#include "record.h"
#include "vetch/busy.h"
#include "vetch/lnlst.h"
#include "vetch/log.h"
#include "vetch/sslst.h"
#include "vetch/ssval.h"

namespace vetch {

using detail::OpenListChain;
using detail::OpenNode;
using detail::Record;
namespace chain = detail::chain;
namespace node = detail::node;

namespace {

// Stores a copy of text through link(chain, value). An entry goes in even when its text record
// could not be made; a text record that no node took is released again.
template <typename Link>
void StoreText(const Record& chainRecord, std::string_view text, Link link) {
  // The text record is made before the node, because link needs its handle as the node's value.
  const Handle value = SsValNewSet(text);
  const std::uint32_t before = chainRecord.Get(chain::kCount);
  link(chainRecord.handle(), value);
  // The link functions return nothing, so the count is the only sign of success. If it was 3 and
  // is still 3, no node holds the value and it would be lost unless freed here. The chain Record
  // reads the live block, so Get sees the change made inside link.
  if (chainRecord.Get(chain::kCount) == before) SsValFree(value);
}

}  // namespace

void SsLstAdd(Handle list, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  if (!chainRecord) {
    LibErrLog("SsLstAdd", LibErrHandle);
    return;
  }
  // LnLstAddLast already has the (chain, value) shape that StoreText calls, so it is passed
  // directly.
  StoreText(chainRecord, text, LnLstAddLast);
}

void SsLstAddFirst(Handle list, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  if (!chainRecord) {
    LibErrLog("SsLstAddFirst", LibErrHandle);
    return;
  }
  StoreText(chainRecord, text, LnLstAddFirst);
}

void SsLstInsertBefore(Handle list, Handle nodeHandle, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  // The node is checked before StoreText runs, so a bad handle costs no text record.
  if (!chainRecord || !OpenNode(nodeHandle)) {
    LibErrLog("SsLstInsertBefore", LibErrHandle);
    return;
  }
  // The lambda carries the node handle, fitting the three-argument insert to StoreText's
  // two-argument call.
  StoreText(chainRecord, text, [nodeHandle](Handle chainHandle, Handle value) {
    LnLstInsertBefore(chainHandle, nodeHandle, value);
  });
}

void SsLstInsertAfter(Handle list, Handle nodeHandle, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  // Like SsLstInsertBefore, this checks only that the handle names a node, so the caller must pass
  // an entry of this same list.
  if (!chainRecord || !OpenNode(nodeHandle)) {
    LibErrLog("SsLstInsertAfter", LibErrHandle);
    return;
  }
  StoreText(chainRecord, text, [nodeHandle](Handle chainHandle, Handle value) {
    LnLstInsertAfter(chainHandle, nodeHandle, value);
  });
}

void SsLstRemove(Handle list, Handle nodeHandle) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record chainRecord = OpenListChain(list);
  const Record entry = OpenNode(nodeHandle);
  if (!chainRecord || !entry) {
    LibErrLog("SsLstRemove", LibErrHandle);
    return;
  }
  // The text goes first, while the node that holds its handle still exists; LnLstRemove frees the
  // node but not its value. The result of SsValFree overwrites kValue, so the node no longer names
  // the released record.
  entry.Set(node::kValue, SsValFree(entry.Get(node::kValue)));
  LnLstRemove(chainRecord.handle(), nodeHandle);
}

// In the list A, B, C, calling this with C removes B and leaves C valid.
void SsLstRemovePrev(Handle list, Handle nodeHandle) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record entry = OpenNode(nodeHandle);
  if (!OpenListChain(list) || !entry) {
    LibErrLog("SsLstRemovePrev", LibErrHandle);
    return;
  }
  // For the first entry kPrev is 0, so SsLstRemove reports LibErrHandle under its own name and
  // removes nothing.
  SsLstRemove(list, entry.Get(node::kPrev));
}

void SsLstRemoveNext(Handle list, Handle nodeHandle) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record entry = OpenNode(nodeHandle);
  if (!OpenListChain(list) || !entry) {
    LibErrLog("SsLstRemoveNext", LibErrHandle);
    return;
  }
  // The last entry has a kNext of 0, with the same outcome: a report from SsLstRemove and an
  // unchanged list.
  SsLstRemove(list, entry.Get(node::kNext));
}

}  // namespace vetch
