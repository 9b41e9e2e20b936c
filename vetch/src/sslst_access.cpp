// SsLst: counting, moving between entries, reading and replacing texts.
#include "record.h"
#include "vetch/busy.h"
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

// A field of the list's chain, or 0 with a report under the operation's name.
std::uint32_t ChainField(Handle list, int field, const char* operation) {
  // The chain is looked up through the list on each call, so callers pass the list handle and not
  // the chain's. A result of 0 may also be a true value, such as the count of an empty list; only
  // the log tells the two apart.
  const Record chainRecord = OpenListChain(list);
  if (!chainRecord) {
    LibErrLog(operation, LibErrHandle);
    return 0;
  }
  return chainRecord.Get(field);
}

// The node alone is enough here, so moving between entries needs no list handle.
Handle NodeField(Handle nodeHandle, int field, const char* operation) {
  const Record entry = OpenNode(nodeHandle);
  if (!entry) {
    LibErrLog(operation, LibErrHandle);
    return 0;
  }
  return entry.Get(field);
}

}  // namespace

std::int32_t SsLstCount(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return static_cast<std::int32_t>(ChainField(list, chain::kCount, "SsLstCount"));
}

// An empty list gives 0 without a report.
Handle SsLstFirst(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return ChainField(list, chain::kFirst, "SsLstFirst");
}

Handle SsLstLast(Handle list) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return ChainField(list, chain::kLast, "SsLstLast");
}

// Past the last entry this gives 0 quietly, which ends a walk. Passing that 0 back in is reported
// as LibErrHandle, so a loop should test the handle before asking for the next one.
Handle SsLstNext(Handle nodeHandle) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return NodeField(nodeHandle, node::kNext, "SsLstNext");
}

Handle SsLstPrev(Handle nodeHandle) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  return NodeField(nodeHandle, node::kPrev, "SsLstPrev");
}

std::string SsLstGet(Handle nodeHandle) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record entry = OpenNode(nodeHandle);
  if (!entry) {
    LibErrLog("SsLstGet", LibErrHandle);
    return {};
  }
  // The node holds only the handle of a text record, so the text itself is read through SsValGet.
  // That handle is not checked here.
  return SsValGet(entry.Get(node::kValue));
}

void SsLstSet(Handle nodeHandle, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record entry = OpenNode(nodeHandle);
  if (!entry) {
    LibErrLog("SsLstSet", LibErrHandle);
    return;
  }
  // The text is replaced through the existing value record; the node, its links and its kValue are
  // not written, so node handles held by callers stay usable.
  SsValSet(entry.Get(node::kValue), text);
}

}  // namespace vetch
