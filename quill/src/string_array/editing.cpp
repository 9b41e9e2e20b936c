// StringArrayC: creation, storage and editing, the stack and queue ends, and Clone.
#include <algorithm>
#include <limits>

#include "quill/errlog.h"
#include "quill/error_texts.h"
#include "quill/memory.h"
#include "string_array/string_array_c.h"

namespace quill {

// Keeps the texts in one heap table of exactly count_ records, each owning its own text block.
// Add, Insert and Delete resize the table through ReDim, and a resize that fails leaves the array
// empty, so the adding methods check count_ before they touch a record. Records are shifted as
// plain bytes, so after a shift two of them point to one block until the stale one is blanked.
Ref<StringArrayI> CreateStringArray() {
  return CreateObject<StringArrayC, StringArrayI>();
}

void StringArrayC::Log(std::string_view operation, std::string_view errorText) const {
  ErrLog(className_, operation, errorText);
}

void StringArrayC::Clear() {
  // The texts go first, since the table holds the pointers to them.
  for (std::int32_t i = 0; i < count_; ++i) ItemFree(items_[i]);
  items_ = static_cast<ArrItem*>(MemFree(items_));
  count_ = 0;
}

std::int32_t StringArrayC::Count() {
  return count_;
}

void StringArrayC::ReDim(std::int32_t count) {
  if (count < 0) {
    Log("ReDim", kInvalidCount);
    return;
  }
  if (count == 0) {
    Clear();
    return;
  }
  if (count == count_) return;
  const std::int32_t kept = std::min(count, count_);
  // Cut elements are released while the old table still reaches them: from 5 to 3, records 3 and 4
  // are freed.
  for (std::int32_t i = kept; i < count_; ++i) ItemFree(items_[i]);
  // Stays 0 until the new table is in place, so the failure path below ends with a count that
  // matches its null table.
  count_ = 0;
  // The table is resized to exactly count records; growth arrives zero-filled, that is empty.
  void* table = MemReAlloc(items_, static_cast<std::size_t>(count) * sizeof(ArrItem));
  // A failed MemReAlloc leaves the old block alive, so items_ can still be walked here.
  if (table == nullptr) {
    Log("ReDim", kAllocFail);
    // The array is left empty; its former elements are released rather than leaked.
    for (std::int32_t i = 0; i < kept; ++i) ItemFree(items_[i]);
    items_ = static_cast<ArrItem*>(MemFree(items_));
    return;
  }
  items_ = static_cast<ArrItem*>(table);
  count_ = count;
}

std::string StringArrayC::Get(std::int32_t index) {
  if (!InBounds(index)) {
    Log("Get", kOutOfBounds);
    return {};
  }
  return ItemGet(items_[index]);
}

void StringArrayC::Set(std::int32_t index, std::string_view text) {
  if (!InBounds(index)) {
    Log("Set", kOutOfBounds);
    return;
  }
  ItemSet(items_[index], text);
}

void StringArrayC::Add(std::string_view text) {
  const std::int32_t last = count_;
  // Tested first because last + 1 would overflow.
  if (last == std::numeric_limits<std::int32_t>::max()) {
    Log("Add", kAllocFail);
    return;
  }
  ReDim(last + 1);
  // ReDim has already logged the failure and emptied the array.
  if (count_ != last + 1) return;
  ItemSet(items_[last], text);
}

void StringArrayC::Insert(std::int32_t index, std::string_view text) {
  if (!InBounds(index)) {
    Log("Insert", kOutOfBounds);
    return;
  }
  const std::int32_t oldCount = count_;
  if (oldCount == std::numeric_limits<std::int32_t>::max()) {
    Log("Insert", kAllocFail);
    return;
  }
  ReDim(oldCount + 1);
  if (count_ != oldCount + 1) return;
  // With 3 elements and index 1, records 1 and 2 move to 2 and 3.
  ItemsMove(items_, index, index + 1, oldCount - index);
  // Record index + 1 now owns the block; record index becomes empty without releasing it.
  items_[index] = ArrItem{};
  ItemSet(items_[index], text);
}

void StringArrayC::Delete(std::int32_t index) {
  if (!InBounds(index)) {
    Log("Delete", kOutOfBounds);
    return;
  }
  ItemFree(items_[index]);
  if (index < count_ - 1) {
    ItemsMove(items_, index + 1, index, count_ - 1 - index);
    // The last record's block now belongs to the record before it; without blanking, ReDim would
    // free that block.
    items_[count_ - 1] = ArrItem{};
  }
  // Deleting the only element ends in ReDim(0), which releases the table too.
  ReDim(count_ - 1);
}

void StringArrayC::PushFirst(std::string_view text) {
  if (count_ == 0) {
    Add(text);
  } else {
    Insert(0, text);
  }
}

void StringArrayC::PushLast(std::string_view text) {
  Add(text);
}

std::string StringArrayC::PeekFirst() {
  // An empty array gives an empty string quietly, where Get would log an index out of bounds.
  return count_ == 0 ? std::string() : Get(0);
}

std::string StringArrayC::PeekLast() {
  return count_ == 0 ? std::string() : Get(count_ - 1);
}

std::string StringArrayC::PopFirst() {
  if (count_ == 0) return {};
  // Copied out before Delete releases the block.
  std::string text = Get(0);
  Delete(0);
  return text;
}

std::string StringArrayC::PopLast() {
  if (count_ == 0) return {};
  std::string text = Get(count_ - 1);
  Delete(count_ - 1);
  return text;
}

Ref<StringArrayI> StringArrayC::Clone() {
  Ref<StringArrayI> copy = CreateStringArray();
  if (!copy) {
    Log("Clone", kAllocFail);
    return {};
  }
  copy->ReDim(count_);
  if (copy->Count() != count_) return {};
  // A text that cannot be allocated is logged and stays empty in the copy, which is still
  // returned.
  for (std::int32_t i = 0; i < count_; ++i) copy->Set(i, ItemView(items_[i]));
  return copy;
}

}  // namespace quill
