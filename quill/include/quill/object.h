// The object model of the library: every interface starts with the reference-counting trio.
#pragma once

#include <cstdint>
#include <string_view>

namespace quill {

// An interface identifier: the name under which the class tables list the interface.
using InterfaceId = std::string_view;

// The three slots every interface starts with. Objects are created with one reference and
// destroyed by the release that takes away the last one; nobody deletes them directly.
class ObjectI {
 public:
  static constexpr InterfaceId kInterfaceId = "OBJECTI";

  // The object itself with one more reference when it implements the interface id, else null.
  virtual ObjectI* QueryInterface(InterfaceId id) = 0;
  // Both return the reference count after the call.
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ObjectI() = default;
  ObjectI(const ObjectI&) = default;
  ObjectI& operator=(const ObjectI&) = default;
  ~ObjectI() = default;
};

}  // namespace quill
