// StringArrayI: the interface of StringArrayC, the library's growable 0-based array of byte
// strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quill/comparison.h"
#include "quill/object.h"
#include "quill/ref.h"

namespace quill {

// The operations stand in their slot order after the trio of ObjectI (slots 0-2). Errors go to
// the log (ErrLog); an operation that fails returns an empty text, -1 or no object, or leaves
// the array as its contract says. Texts are copied in and out.
class StringArrayI : public ObjectI {
 public:
  static constexpr InterfaceId kInterfaceId = "STRINGARRAYI";

  // Slot 3: nonzero selects CompareNoCase, zero CompareCase.
  virtual void IgnoreCase(std::uint8_t flag) = 0;
  // Slot 4: a null routine is refused ("null callback").
  virtual void SetCompare(CompareRoutine routine) = 0;
  // Slots 5-12: storage and editing.
  virtual void Clear() = 0;
  virtual std::int32_t Count() = 0;
  virtual void ReDim(std::int32_t count) = 0;
  virtual std::string Get(std::int32_t index) = 0;
  virtual void Set(std::int32_t index, std::string_view text) = 0;
  virtual void Add(std::string_view text) = 0;
  // Places text before the element at index; index Count() is refused, as is any on an empty
  // array.
  virtual void Insert(std::int32_t index, std::string_view text) = 0;
  virtual void Delete(std::int32_t index) = 0;
  // Slots 13-15: ordering by the comparison routine in use.
  virtual void Sort() = 0;
  virtual void Reverse() = 0;
  // The index of an element equal to text in a sorted array, or -1.
  virtual std::int32_t BinSearch(std::string_view text) = 0;
  // Slots 16-21: stack and queue use; on an empty array the peeks and pops give empty texts.
  virtual void PushFirst(std::string_view text) = 0;
  virtual void PushLast(std::string_view text) = 0;
  virtual std::string PeekFirst() = 0;
  virtual std::string PeekLast() = 0;
  virtual std::string PopFirst() = 0;
  virtual std::string PopLast() = 0;
  // Slots 22-28: text exchange and folder listings.
  virtual std::string Concat() = 0;
  virtual void LoadTextFile(std::string_view path) = 0;
  virtual void SaveTextFile(std::string_view path) = 0;
  // Every element followed by CR LF.
  virtual std::string ToText() = 0;
  virtual void FromText(std::string_view text) = 0;
  virtual void FolderFiles(std::string_view folder, std::string_view pattern) = 0;
  virtual void FolderPaths(std::string_view folder, std::string_view pattern) = 0;
  // Slot 29: a new array with the same texts and the default comparison routine.
  virtual Ref<StringArrayI> Clone() = 0;
  // Slots 30-33: the stored form (see stored_form.h), in a byte string or a whole file.
  virtual std::string Store() = 0;
  virtual void Restore(std::string_view bytes) = 0;
  virtual void FileStore(std::string_view path) = 0;
  virtual void FileRestore(std::string_view path) = 0;

 protected:
  ~StringArrayI() = default;
};

// A new, empty StringArrayC comparing with CompareCase; no object when memory is exhausted.
Ref<StringArrayI> CreateStringArray();

}  // namespace quill
