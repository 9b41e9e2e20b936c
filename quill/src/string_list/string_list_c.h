// StringListC: the doubly linked string list behind StringListI, with its node and cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quill/arr_item.h"
#include "quill/object_base.h"
#include "quill/string_list.h"

namespace quill {

// A zero-filled block from MemAlloc: no next node at the last node, no previous at the first.
struct StringListNode {
  StringListNode* next;
  StringListNode* prev;
  ArrItem value;
};

// Created by CreateStringList and destroyed by the release of its last reference, which clears it.
class StringListC final : public ObjectBase<StringListC, StringListI> {
 public:
  StringListC() = default;
  ~StringListC() { Clear(); }

  void Clear() override;
  std::int32_t Count() override;
  void Add(std::string_view value) override;
  void Insert(std::string_view value) override;
  bool First() override;
  bool Last() override;
  bool Next() override;
  bool Prev() override;
  std::string Get() override;
  void Set(std::string_view value) override;
  void InsertBefore(std::string_view value) override;
  void InsertAfter(std::string_view value) override;
  void DeletePrev() override;
  void DeleteNext() override;
  bool IsCursor() override;
  bool HasPrev() override;
  bool HasNext() override;
  void Reverse() override;
  void PushFirst(std::string_view value) override;
  void PushLast(std::string_view value) override;
  std::string PeekFirst() override;
  std::string PeekLast() override;
  std::string PopFirst() override;
  std::string PopLast() override;
  std::string Concat() override;
  void LoadTextFile(std::string_view path) override;
  void SaveTextFile(std::string_view path) override;
  std::string ToText() override;
  void FromText(std::string_view text) override;
  void FolderFiles(std::string_view folder, std::string_view pattern) override;
  void FolderPaths(std::string_view folder, std::string_view pattern) override;
  Ref<StringListI> Clone() override;
  std::string Store() override;
  void Restore(std::string_view packed) override;
  void FileStore(std::string_view path) override;
  void FileRestore(std::string_view path) override;

 private:
  // Writes "StringListC:<operation>:<error>" to the library's error log.
  void LogError(std::string_view operation, std::string_view error) const;
  // The number of bytes of every value together, for operations that allocate their result once.
  std::size_t TotalLength() const;
  // A new node holding a copy of value, linked to nothing; null (logged under operation) when it
  // cannot be allocated.
  StringListNode* NewNode(std::string_view operation, std::string_view value) const;
  void FreeNode(StringListNode* node) const;
  // Unlinks and releases a node of this list; the cursor leaves it.
  void RemoveNode(StringListNode* node);
  // The shared part of FolderFiles and FolderPaths.
  void AddFolderListing(std::string_view operation, std::string_view folder,
                        std::string_view pattern, bool fullPaths);

  std::string className_ = "StringListC";
  std::int32_t count_ = 0;
  StringListNode* first_ = nullptr;
  StringListNode* last_ = nullptr;
  StringListNode* cursor_ = nullptr;
};

}  // namespace quill
