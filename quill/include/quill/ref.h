// Ref: the smart handle through which callers hold an object; it releases on scope exit.
#pragma once

#include <cstddef>
#include <utility>

#include "quill/object.h"

namespace quill {

template <class Interface>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  // Takes over a reference the caller already owns (a fresh object, a QueryInterface result).
  static Ref Adopt(Interface* object) {
    Ref ref;
    ref.object_ = object;
    return ref;
  }

  Ref(const Ref& other) : object_(other.object_) {
    if (object_ != nullptr) object_->AddRef();
  }
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() { Reset(); }

  void Reset() {
    if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
  }

  // The same object through another of its interfaces; empty when it has none of that kind.
  template <class Other>
  Ref<Other> Query() const {
    if (object_ == nullptr) return {};
    return Ref<Other>::Adopt(static_cast<Other*>(object_->QueryInterface(Other::kInterfaceId)));
  }

  Interface* Get() const { return object_; }
  Interface* operator->() const { return object_; }
  Interface& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  Interface* object_ = nullptr;
};

}  // namespace quill
