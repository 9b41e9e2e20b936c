// StringListC: moving the cursor and reading the value under it.
#include "string_list/string_list_c.h"

#include "quill/error_texts.h"

namespace quill {

// Moves one cursor along the linked nodes, with null meaning that it stands nowhere. A step past
// either end makes it null, and Next and Prev leave it so until First or Last sets it again. Each
// move returns whether the cursor is on a node, so it can drive a loop.
bool StringListC::First() {
  cursor_ = first_;
  return cursor_ != nullptr;
}

bool StringListC::Last() {
  cursor_ = last_;
  return cursor_ != nullptr;
}

bool StringListC::Next() {
  if (cursor_ != nullptr) cursor_ = cursor_->next;
  return cursor_ != nullptr;
}

bool StringListC::Prev() {
  if (cursor_ != nullptr) cursor_ = cursor_->prev;
  return cursor_ != nullptr;
}

std::string StringListC::Get() {
  // An empty result can also be an empty value; IsCursor tells the two apart.
  if (cursor_ == nullptr) {
    LogError("Get", kNullCursor);
    return {};
  }
  return ItemGet(cursor_->value);
}

bool StringListC::IsCursor() {
  return cursor_ != nullptr;
}
bool StringListC::HasPrev() {
  return cursor_ != nullptr && cursor_->prev != nullptr;
}
bool StringListC::HasNext() {
  return cursor_ != nullptr && cursor_->next != nullptr;
}

}  // namespace quill
