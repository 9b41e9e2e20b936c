// StringListC: stack and queue use, Reverse, Concat and Clone.
#include "string_list/string_list_c.h"

#include <utility>

#include "quill/error_texts.h"

namespace quill {

// Serves the list as a stack or queue from both ends and handles it as a whole. Pushing is plain
// Insert or Add, while popping copies the value out before RemoveNode frees its node. On an empty
// list, peeking and popping give an empty string without logging. Popping the node under the
// cursor leaves the cursor null.
void StringListC::PushFirst(std::string_view value) {
  Insert(value);
}
void StringListC::PushLast(std::string_view value) {
  Add(value);
}

std::string StringListC::PeekFirst() {
  return count_ == 0 || first_ == nullptr ? std::string{} : ItemGet(first_->value);
}

std::string StringListC::PeekLast() {
  return count_ == 0 || last_ == nullptr ? std::string{} : ItemGet(last_->value);
}

std::string StringListC::PopFirst() {
  if (count_ == 0 || first_ == nullptr) return {};
  std::string value = ItemGet(first_->value);
  RemoveNode(first_);
  return value;
}

std::string StringListC::PopLast() {
  if (count_ == 0 || last_ == nullptr) return {};
  std::string value = ItemGet(last_->value);
  RemoveNode(last_);
  return value;
}

// Swaps value records from both ends inward; the nodes, and so the cursor, stay where they are.
void StringListC::Reverse() {
  if (count_ < 2) return;
  StringListNode* front = first_;
  StringListNode* back = last_;
  while (front != nullptr && back != nullptr && front != back) {
    std::swap(front->value, back->value);
    front = front->next;
    // Stops an even count: of 4 nodes, after 2 and 3 are swapped front is 3 and equals back.
    // Otherwise back would step to 2 and the same pair would be swapped again.
    if (front == back) break;
    back = back->prev;
  }
}

std::string StringListC::Concat() {
  std::string joined;
  joined.reserve(TotalLength());
  for (const StringListNode* node = first_; node != nullptr; node = node->next) {
    joined.append(ItemView(node->value));
  }
  return joined;
}

Ref<StringListI> StringListC::Clone() {
  Ref<StringListI> copy = CreateStringList();
  if (!copy) {
    LogError("Clone", kAllocFail);
    return copy;
  }
  // Walks with this list's own cursor, which is null afterwards.
  for (bool on = First(); on; on = Next()) copy->Add(Get());
  return copy;
}

}  // namespace quill
