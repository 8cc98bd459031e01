#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to an object or component: false once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = static_cast<const Object*>(target)->lifeToken();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : ptr_(other.rawPointer()), life_(other.lifeToken()) {}

  explicit operator bool() const { return ptr_ != nullptr && !life_.expired(); }
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }

  template <class U>
  Ref<U> as() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // Two handles are equal when they name the same live target; dead handles equal null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

  T* rawPointer() const { return ptr_; }
  std::weak_ptr<void> lifeToken() const { return life_; }

 private:
  T* checked() const {
    if (!*this) {
      // Reaching through a dead handle is a logic fault; stop loudly instead of touching freed memory.
      std::fputs("engine: dereferenced a destroyed or empty Ref\n", stderr);
      std::abort();
    }
    return ptr_;
  }

  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
