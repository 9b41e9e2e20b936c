// StringListC: creation, nodes, Clear and Count.
#include "string_list/string_list_c.h"

#include <new>

#include "quill/errlog.h"
#include "quill/error_texts.h"
#include "quill/memory.h"

namespace quill {

// Makes, unlinks and frees the nodes and keeps the count in step. A node and its text are separate
// blocks of the library heap, so both have to be released. RemoveNode takes out one node and Clear
// takes out all, and both make sure that the ends and the cursor do not point to a freed node.
Ref<StringListI> CreateStringList() {
  return CreateObject<StringListC, StringListI>();
}

void StringListC::LogError(std::string_view operation, std::string_view error) const {
  ErrLog(className_, operation, error);
}

std::size_t StringListC::TotalLength() const {
  std::size_t total = 0;
  for (const StringListNode* node = first_; node != nullptr; node = node->next) {
    total += static_cast<std::size_t>(node->value.length);
  }
  return total;
}

StringListNode* StringListC::NewNode(std::string_view operation, std::string_view value) const {
  void* block = MemAlloc(sizeof(StringListNode));
  if (block == nullptr) {
    LogError(operation, kAllocFail);
    return nullptr;
  }
  auto* node = ::new (block) StringListNode{};
  // ItemSet frees what the record held, so the node is initialized first. If the text cannot be
  // allocated, the node is still returned, with an empty value.
  ItemSet(node->value, value);
  return node;
}

void StringListC::FreeNode(StringListNode* node) const {
  // The text goes first, as its pointer lies inside the node.
  ItemFree(node->value);
  MemFree(node);
}

void StringListC::RemoveNode(StringListNode* node) {
  if (node == nullptr) return;
  // For the only node both ends become null.
  if (node == first_) first_ = node->next;
  if (node == last_) last_ = node->prev;
  if (node->prev != nullptr) node->prev->next = node->next;
  if (node->next != nullptr) node->next->prev = node->prev;
  // The cursor does not slide to a neighbour; it has to be set again.
  if (node == cursor_) cursor_ = nullptr;
  // A node on a list that counts none means a broken chain: releasing it could free a block
  // twice, so it is only unlinked.
  if (count_ == 0) {
    LogError("RemoveNode", kInvalidCount);
    return;
  }
  --count_;
  FreeNode(node);
}

void StringListC::Clear() {
  for (StringListNode* node = first_; node != nullptr;) {
    // Read before the node that holds it is freed.
    StringListNode* next = node->next;
    FreeNode(node);
    node = next;
  }
  count_ = 0;
  first_ = last_ = cursor_ = nullptr;
}

std::int32_t StringListC::Count() {
  return count_;
}

}  // namespace quill
