// StringArrayC: the class behind StringArrayI; its methods are spread over the files beside this.
#pragma once

#include "quill/arr_item.h"
#include "quill/object_base.h"
#include "quill/string_array.h"

namespace quill {

// Holds the state that all the array's methods share: the record table, its length and the
// comparison routine. Methods that take an index check it with InBounds, log a bad one and return
// without a change. Table and count change together in Clear and ReDim, which the other editing
// and loading methods build on. Failures are reported through the log, not by a return value or an
// exception of the class's own.
class StringArrayC final : public ObjectBase<StringArrayC, StringArrayI> {
 public:
  StringArrayC() = default;
  // The object owns the table and every text in it, so both are released with it.
  ~StringArrayC() { Clear(); }

  void IgnoreCase(std::uint8_t flag) override;
  void SetCompare(CompareRoutine routine) override;
  void Clear() override;
  std::int32_t Count() override;
  void ReDim(std::int32_t count) override;
  std::string Get(std::int32_t index) override;
  void Set(std::int32_t index, std::string_view text) override;
  void Add(std::string_view text) override;
  void Insert(std::int32_t index, std::string_view text) override;
  void Delete(std::int32_t index) override;
  void Sort() override;
  void Reverse() override;
  // Halves the range by the current compare_, so the array must already be in that order. Gives -1
  // for no match, and among equal elements whichever one it meets first.
  std::int32_t BinSearch(std::string_view text) override;
  void PushFirst(std::string_view text) override;
  void PushLast(std::string_view text) override;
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
  Ref<StringArrayI> Clone() override;
  std::string Store() override;
  void Restore(std::string_view bytes) override;
  void FileStore(std::string_view path) override;
  void FileRestore(std::string_view path) override;

 private:
  void Log(std::string_view operation, std::string_view errorText) const;
  // False for every index while the array is empty.
  bool InBounds(std::int32_t index) const { return index >= 0 && index < count_; }
  void FillFromFolder(std::string_view operation, std::string_view folder, std::string_view pattern,
                      bool fullPaths);

  std::string className_ = "StringArrayC";
  std::int32_t count_ = 0;
  ArrItem* items_ = nullptr;  // exactly count_ records; null when count_ is 0
  // Shared by Sort and BinSearch; after a change the array has to be sorted again before a search.
  CompareRoutine compare_ = CompareCase;
};

}  // namespace quill
