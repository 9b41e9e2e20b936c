// The element record ArrItem and its helpers: how the containers own their texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quill {

// Length and text block of one element, packed to 12 bytes so that inserting and deleting move
// as few bytes as they can. The block holds length bytes and a zero byte; it is null exactly
// when length is 0. A zero-filled record is an empty element.
#pragma pack(push, 1)
struct ArrItem {
  std::int32_t length;
  char* text;
};
#pragma pack(pop)
static_assert(sizeof(ArrItem) == 12);

// Empties the record and releases its block.
void ItemFree(ArrItem& item);

// A copy of the record's text.
std::string ItemGet(const ArrItem& item);

// The record's bytes without copying; valid until the record changes.
inline std::string_view ItemView(const ArrItem& item) {
  return item.length == 0 ? std::string_view{}
                          : std::string_view(item.text, static_cast<std::size_t>(item.length));
}

// Replaces the record's text by a copy of text. When the block cannot be allocated it logs
// "ItemSet:alloc fail" and leaves the record empty.
void ItemSet(ArrItem& item, std::string_view text);

// Moves count records of table from index from to index to; the ranges may overlap. The records
// are moved, not copied: the caller decides what the vacated records hold.
void ItemsMove(ArrItem* table, std::int32_t from, std::int32_t to, std::int32_t count);

}  // namespace quill
