#pragma once
// AtomicRef<T>: a Ref slot that one thread may replace while others read it. A reader gets a Ref
// of its own, so the object it read stays alive however soon the slot is replaced.
#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>

#include "base/Ref.h"

template <class T>
class AtomicRef {
 public:
  AtomicRef() noexcept = default;
  AtomicRef(const AtomicRef&) = delete;
  AtomicRef& operator=(const AtomicRef&) = delete;

  Ref<T> Load() const { return Ref<T>(p_.load(std::memory_order_acquire)); }
  void Store(Ref<T> value) { p_.store(std::move(value).TakeShared(), std::memory_order_release); }

  AtomicRef& operator=(Ref<T> value) {
    Store(std::move(value));
    return *this;
  }
  AtomicRef& operator=(std::nullptr_t) {
    Store(Ref<T>());
    return *this;
  }
  operator Ref<T>() const { return Load(); }
  explicit operator bool() const { return static_cast<bool>(Load()); }
  // Reads through a Ref held for the rest of the expression; throws NullReferenceError when empty.
  Ref<T> operator->() const {
    Ref<T> r = Load();
    if (r.IsNull()) base_detail::ThrowNullReference();
    return r;
  }

 private:
  std::atomic<std::shared_ptr<T>> p_;
};
