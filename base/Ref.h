#pragma once
// Ref<T>: a shared, nullable reference. Dereferencing an empty Ref throws NullReferenceError
// instead of crashing, because much of the game's control flow is "a null reference was caught,
// fall back". A pointee that reports IsDestroyed() (engine objects) tests as absent.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/Errors.h"

namespace base_detail {
[[noreturn]] inline void ThrowNullReference() { throw NullReferenceError(); }

template <class T>
concept HasIsDestroyed = requires(const T& t) {
  { t.IsDestroyed() } -> std::convertible_to<bool>;
};
}  // namespace base_detail

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(std::shared_ptr<T> p) noexcept : p_(std::move(p)) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
  noexcept : p_(other.Shared()) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(Ref<U>&& other)
  noexcept : p_(std::move(other).TakeShared()) {}

  T* operator->() const {
    if (!p_) base_detail::ThrowNullReference();
    return p_.get();
  }
  T& operator*() const {
    if (!p_) base_detail::ThrowNullReference();
    return *p_;
  }

  // Present and, for engine objects, not destroyed.
  bool IsAlive() const noexcept {
    if (!p_) return false;
    if constexpr (base_detail::HasIsDestroyed<T>) {
      return !p_->IsDestroyed();
    } else {
      return true;
    }
  }
  explicit operator bool() const noexcept { return IsAlive(); }
  // Only the reference itself is empty (a destroyed object is not null here).
  bool IsNull() const noexcept { return !p_; }

  T* Get() const noexcept { return p_.get(); }
  const std::shared_ptr<T>& Shared() const& noexcept { return p_; }
  std::shared_ptr<T> TakeShared() && noexcept { return std::move(p_); }
  void Reset() noexcept { p_.reset(); }
  long UseCount() const noexcept { return p_.use_count(); }

  template <class U>
  Ref<U> As() const noexcept {
    return Ref<U>(std::dynamic_pointer_cast<U>(p_));
  }
  template <class U>
  bool Is() const noexcept {
    return p_ && dynamic_cast<const U*>(p_.get()) != nullptr;
  }

  // Identity comparison, as references compare.
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
    return a.Get() == b.Get();
  }
  // `x == nullptr` follows operator bool: destroyed engine objects compare equal to null.
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a.IsAlive(); }

 private:
  std::shared_ptr<T> p_;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
  return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

template <class T>
struct std::hash<Ref<T>> {
  size_t operator()(const Ref<T>& r) const noexcept { return std::hash<const void*>()(r.Get()); }
};
