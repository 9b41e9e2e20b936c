// Typed access to the 32-bit fields of the library's records, found through their handles.
#pragma once

#include <cstdint>

#include "vetch/lnlst.h"
#include "vetch/memory.h"
#include "vetch/sslst.h"
#include "vetch/ssval.h"

namespace vetch::detail {

namespace chain {
enum Field : int { kTag, kCount, kFirst, kLast, kFields };
}
namespace node {
enum Field : int { kTag, kNext, kPrev, kValue, kFields };
}
namespace ssval {
enum Field : int { kTag, kLength, kBlock, kFields };
}
namespace sslst {
enum Field : int { kTag, kChain, kFields };
}

class Record {
 public:
  Record() = default;

  // The record named by handle when that names a live block of at least fields words whose
  // first word is tag; otherwise an invalid Record.
  static Record Open(Handle handle, std::uint32_t tag, int fields);
  // A new zero-filled record carrying tag; invalid when it cannot be allocated.
  static Record Create(std::uint32_t tag, int fields);

  explicit operator bool() const { return data_ != nullptr; }
  Handle handle() const { return handle_; }
  std::uint32_t Get(int field) const;
  void Set(int field, std::uint32_t value) const;

 private:
  Record(Handle handle, std::byte* data) : handle_(handle), data_(data) {}

  Handle handle_ = 0;
  std::byte* data_ = nullptr;
};

inline Record OpenChain(Handle handle) {
  return Record::Open(handle, kLnLstTag, chain::kFields);
}
inline Record OpenNode(Handle handle) {
  return Record::Open(handle, kLnLstNodeTag, node::kFields);
}
inline Record OpenValue(Handle handle) {
  return Record::Open(handle, kSsValTag, ssval::kFields);
}
inline Record OpenList(Handle handle) {
  return Record::Open(handle, kSsLstTag, sslst::kFields);
}

// The chain of a valid list whose chain is valid too; invalid otherwise.
inline Record OpenListChain(Handle list) {
  const Record record = OpenList(list);
  return record ? OpenChain(record.Get(sslst::kChain)) : Record();
}

}  // namespace vetch::detail
