// ArrItem helpers: each non-empty element owns one block of its bytes and a zero byte.
#include "quill/arr_item.h"

#include <cstring>
#include <limits>

#include "quill/errlog.h"
#include "quill/error_texts.h"
#include "quill/memory.h"

namespace quill {

void ItemFree(ArrItem& item) {
  item.length = 0;
  item.text = static_cast<char*>(MemFree(item.text));
}

std::string ItemGet(const ArrItem& item) {
  return std::string(ItemView(item));
}

void ItemSet(ArrItem& item, std::string_view text) {
  // The new block is filled before the old one goes, so text may even view the record's own bytes.
  char* block = nullptr;
  // The length field is 32 bits: a longer text cannot be held at all.
  if (!text.empty() &&
      text.size() < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    block = static_cast<char*>(MemAlloc(text.size() + 1));
    if (block != nullptr) std::memcpy(block, text.data(), text.size());
  }
  ItemFree(item);
  if (text.empty()) return;
  if (block == nullptr) {
    ErrLog(std::string("ItemSet:").append(kAllocFail));
    return;
  }
  item.text = block;
  item.length = static_cast<std::int32_t>(text.size());
}

void ItemsMove(ArrItem* table, std::int32_t from, std::int32_t to, std::int32_t count) {
  if (count <= 0 || from == to) return;
  std::memmove(table + to, table + from, static_cast<std::size_t>(count) * sizeof(ArrItem));
}

}  // namespace quill
