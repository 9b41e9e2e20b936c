// SsVal: a text record and its text block.
#include "vetch/ssval.h"

#include <cstring>
#include <limits>

#include "handle_table.h"
#include "record.h"
#include "vetch/busy.h"
#include "vetch/log.h"

namespace vetch {

using detail::OpenValue;
using detail::Record;
namespace ssval = detail::ssval;

// Keeps a text as two allocations: a tagged record with a length, and a separate block of bytes
// whose handle the record holds. The record is opened and checked before it is read or changed.
// Length 0 means empty text, and the block is then not looked at. Each operation has its own
// static busy flag, so freeing can call clearing without waiting on itself.
Handle SsValNew() {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = Record::Create(kSsValTag, ssval::kFields);
  if (!record) LibErrLog("SsValNew", LibErrAlloc);
  return record.handle();
}

Handle SsValFree(Handle value) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  if (value == 0) return 0;
  if (!OpenValue(value)) {
    LibErrLog("SsValFree", LibErrHandle);
    return 0;
  }
  // The record holds the only handle to the text block, so the block has to go first.
  SsValClear(value);
  return MemFree(value);
}

void SsValClear(Handle value) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenValue(value);
  if (!record) {
    LibErrLog("SsValClear", LibErrHandle);
    return;
  }
  record.Set(ssval::kLength, 0);
  record.Set(ssval::kBlock, MemFree(record.Get(ssval::kBlock)));
}

std::string SsValGet(Handle value) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenValue(value);
  if (!record) {
    LibErrLog("SsValGet", LibErrHandle);
    return {};
  }
  const std::uint32_t length = record.Get(ssval::kLength);
  if (length == 0) return {};
  const detail::Block block = detail::ResolveBlock(record.Get(ssval::kBlock));
  if (!block || block.size < length) {
    LibErrLog("SsValGet", LibErrHandle);
    return {};
  }
  return std::string(reinterpret_cast<const char*>(block.data), length);
}

void SsValSet(Handle value, std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Record record = OpenValue(value);
  if (!record) {
    LibErrLog("SsValSet", LibErrHandle);
    return;
  }
  // The old text goes before the new block is asked for, so a failed allocation leaves an empty
  // text, not the old one.
  record.Set(ssval::kLength, 0);
  record.Set(ssval::kBlock, MemFree(record.Get(ssval::kBlock)));
  if (text.empty()) return;
  // MemAlloc takes a signed 32-bit size; a longer text counts as a failed allocation and never
  // reaches the cast.
  const Handle block = text.size() <= std::numeric_limits<std::int32_t>::max()
                           ? MemAlloc(static_cast<std::int32_t>(text.size()))
                           : 0;
  if (block == 0) {
    LibErrLog("SsValSet", LibErrAlloc);
    return;
  }
  std::memcpy(detail::ResolveBlock(block).data, text.data(), text.size());
  record.Set(ssval::kBlock, block);
  record.Set(ssval::kLength, static_cast<std::uint32_t>(text.size()));
}

Handle SsValNewSet(std::string_view text) {
  static BusyFlag flag;
  BusyGuard busy(flag);
  const Handle value = SsValNew();
  // When storing the text fails, the caller still gets a valid record, with empty text.
  if (value != 0) SsValSet(value, text);
  return value;
}

}  // namespace vetch
