// The reference counting and creation shared by every class of the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "quill/memory.h"
#include "quill/ref.h"

namespace quill {

// Implements the trio for the class Impl behind its one interface Interface (which derives from
// ObjectI). Instances live in a block of the library heap: see CreateObject.
template <class Impl, class Interface>
class ObjectBase : public Interface {
 public:
  ObjectI* QueryInterface(InterfaceId id) override {
    if (id != Interface::kInterfaceId && id != ObjectI::kInterfaceId) return nullptr;
    AddRef();
    return this;
  }
  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    if (left == 0) {
      Impl* self = static_cast<Impl*>(this);
      self->~Impl();
      MemFree(self);
    }
    return left;
  }

 protected:
  ObjectBase() = default;
  ObjectBase(const ObjectBase&) = delete;
  ObjectBase& operator=(const ObjectBase&) = delete;
  ~ObjectBase() = default;

 private:
  std::uint32_t references_ = 1;
};

// A new Impl with one reference, held by the returned handle; empty when the heap is exhausted.
template <class Impl, class Interface, class... Args>
Ref<Interface> CreateObject(Args&&... args) {
  static_assert(alignof(Impl) <= alignof(std::max_align_t));
  void* block = MemAlloc(sizeof(Impl));
  if (block == nullptr) return {};
  Interface* object = new (block) Impl(std::forward<Args>(args)...);
  return Ref<Interface>::Adopt(object);
}

}  // namespace quill
