// StringListI: the string list's interface, its operations in slot order, and its factory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quill/object.h"
#include "quill/ref.h"

namespace quill {

// A doubly linked list of byte strings with one cursor. Failures are written to the library's
// error log and answered with a neutral result (an empty string, false, 0, no object).
class StringListI : public ObjectI {
 public:
  static constexpr InterfaceId kInterfaceId = "STRINGLISTI";

  virtual void Clear() = 0;                                                         // slot 3
  virtual std::int32_t Count() = 0;                                                 // slot 4
  virtual void Add(std::string_view value) = 0;                                     // slot 5
  virtual void Insert(std::string_view value) = 0;                                  // slot 6
  virtual bool First() = 0;                                                         // slot 7
  virtual bool Last() = 0;                                                          // slot 8
  virtual bool Next() = 0;                                                          // slot 9
  virtual bool Prev() = 0;                                                          // slot 10
  virtual std::string Get() = 0;                                                    // slot 11
  virtual void Set(std::string_view value) = 0;                                     // slot 12
  virtual void InsertBefore(std::string_view value) = 0;                            // slot 13
  virtual void InsertAfter(std::string_view value) = 0;                             // slot 14
  virtual void DeletePrev() = 0;                                                    // slot 15
  virtual void DeleteNext() = 0;                                                    // slot 16
  virtual bool IsCursor() = 0;                                                      // slot 17
  virtual bool HasPrev() = 0;                                                       // slot 18
  virtual bool HasNext() = 0;                                                       // slot 19
  virtual void Reverse() = 0;                                                       // slot 20
  virtual void PushFirst(std::string_view value) = 0;                               // slot 21
  virtual void PushLast(std::string_view value) = 0;                                // slot 22
  virtual std::string PeekFirst() = 0;                                              // slot 23
  virtual std::string PeekLast() = 0;                                               // slot 24
  virtual std::string PopFirst() = 0;                                               // slot 25
  virtual std::string PopLast() = 0;                                                // slot 26
  virtual std::string Concat() = 0;                                                 // slot 27
  virtual void LoadTextFile(std::string_view path) = 0;                             // slot 28
  virtual void SaveTextFile(std::string_view path) = 0;                             // slot 29
  virtual std::string ToText() = 0;                                                 // slot 30
  virtual void FromText(std::string_view text) = 0;                                 // slot 31
  virtual void FolderFiles(std::string_view folder, std::string_view pattern) = 0;  // slot 32
  virtual void FolderPaths(std::string_view folder, std::string_view pattern) = 0;  // slot 33
  virtual Ref<StringListI> Clone() = 0;                                             // slot 34
  virtual std::string Store() = 0;                                                  // slot 35
  virtual void Restore(std::string_view packed) = 0;                                // slot 36
  virtual void FileStore(std::string_view path) = 0;                                // slot 37
  virtual void FileRestore(std::string_view path) = 0;                              // slot 38

 protected:
  ~StringListI() = default;
};

// A new, empty StringListC with one reference; no object when the heap is exhausted.
Ref<StringListI> CreateStringList();

}  // namespace quill
