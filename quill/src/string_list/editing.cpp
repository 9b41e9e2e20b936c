// StringListC: adding at either end, and editing around the cursor.
#include "string_list/string_list_c.h"

#include "quill/error_texts.h"

namespace quill {

// Links new nodes into a doubly linked list, at its ends or beside the cursor, and removes the
// cursor's neighbours. The node is made before any link changes, so a failed node allocation
// leaves the list as it was. A missing link that should be there is logged and the new node freed,
// with count_ untouched. The cursor stays on its node throughout.
void StringListC::Add(std::string_view value) {
  StringListNode* node = NewNode("Add", value);
  if (node == nullptr) return;
  if (count_ == 0) {
    first_ = last_ = node;
  } else if (last_ == nullptr) {
    LogError("Add", kNullNode);
    FreeNode(node);
    return;
  } else {
    node->prev = last_;
    last_->next = node;
    last_ = node;
  }
  ++count_;
}

void StringListC::Insert(std::string_view value) {
  StringListNode* node = NewNode("Insert", value);
  if (node == nullptr) return;
  if (count_ == 0) {
    // A new node has null links, so it can be both ends at once.
    first_ = last_ = node;
  } else if (first_ == nullptr) {
    LogError("Insert", kNullNode);
    FreeNode(node);
    return;
  } else {
    node->next = first_;
    first_->prev = node;
    first_ = node;
  }
  ++count_;
}

void StringListC::Set(std::string_view value) {
  if (cursor_ == nullptr) {
    LogError("Set", kNullCursor);
    return;
  }
  ItemSet(cursor_->value, value);
}

void StringListC::InsertBefore(std::string_view value) {
  if (cursor_ == nullptr) {
    LogError("InsertBefore", kNullCursor);
    return;
  }
  // Handed to Insert because first_ has to move; any other node should have a predecessor.
  if (cursor_ == first_) {
    Insert(value);
    return;
  }
  StringListNode* node = NewNode("InsertBefore", value);
  if (node == nullptr) return;
  if (cursor_->prev == nullptr) {
    LogError("InsertBefore", kNullNode);
    FreeNode(node);
    return;
  }
  node->prev = cursor_->prev;
  node->next = cursor_;
  // The old predecessor is reached through cursor_->prev, so this must come before that link is
  // overwritten.
  cursor_->prev->next = node;
  cursor_->prev = node;
  ++count_;
}

void StringListC::InsertAfter(std::string_view value) {
  if (cursor_ == nullptr) {
    LogError("InsertAfter", kNullCursor);
    return;
  }
  if (cursor_ == last_) {
    Add(value);
    return;
  }
  StringListNode* node = NewNode("InsertAfter", value);
  if (node == nullptr) return;
  if (cursor_->next == nullptr) {
    LogError("InsertAfter", kNullNode);
    FreeNode(node);
    return;
  }
  node->next = cursor_->next;
  node->prev = cursor_;
  // Likewise, the old successor is relinked while cursor_->next still leads to it.
  cursor_->next->prev = node;
  cursor_->next = node;
  ++count_;
}

void StringListC::DeletePrev() {
  if (cursor_ == nullptr) {
    LogError("DeletePrev", kNullCursor);
    return;
  }
  // On the first node this passes null, which RemoveNode ignores without logging.
  RemoveNode(cursor_->prev);
}

void StringListC::DeleteNext() {
  if (cursor_ == nullptr) {
    LogError("DeleteNext", kNullCursor);
    return;
  }
  RemoveNode(cursor_->next);
}

}  // namespace quill
