#pragma once
// A link a shot's threat check follows from a bot to its gun (the hub's state machine, the state
// machine's shooter, the shooter's muzzle). It reads as the Ref it holds, and every write to it
// moves one process-wide count, so a check that followed these links can keep what it found while
// the count stands still instead of reading every bot's links again. It is written only through
// itself: it hands out its Ref for reading, never for writing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/Ref.h"

class BotLinks {
 public:
  // Moves on every write to any BotLink (construction from a value, assignment, being moved from).
  static uint64_t Version() { return version_; }

 protected:
  static void Bump() { ++version_; }

 private:
  static inline uint64_t version_ = 0;
};

template <class T>
class BotLink : private BotLinks {
 public:
  using element_type = T;

  BotLink() noexcept = default;
  BotLink(std::nullptr_t) noexcept {}
  BotLink(const BotLink& o) noexcept : ref_(o.ref_) { Bump(); }
  BotLink(BotLink&& o) noexcept : ref_(std::move(o.ref_)) { Bump(); }
  template <class U>
  requires(std::is_constructible_v<Ref<T>, U&&> && !std::is_same_v<std::remove_cvref_t<U>, BotLink>) BotLink(U&& v)
  noexcept : ref_(std::forward<U>(v)) { Bump(); }
  ~BotLink() = default;

  BotLink& operator=(const BotLink& o) noexcept {
    ref_ = o.ref_;
    Bump();
    return *this;
  }
  BotLink& operator=(BotLink&& o) noexcept {
    ref_ = std::move(o.ref_);
    Bump();
    return *this;
  }
  template <class U>
  requires(std::is_constructible_v<Ref<T>, U&&> && !std::is_same_v<std::remove_cvref_t<U>, BotLink>) BotLink& operator=(
      U&& v) noexcept {
    ref_ = Ref<T>(std::forward<U>(v));
    Bump();
    return *this;
  }
  void Reset() noexcept {
    ref_.Reset();
    Bump();
  }

  // The Ref, for reading (and for copying into a Ref of a base type).
  const Ref<T>& Value() const noexcept { return ref_; }
  operator const Ref<T>&() const noexcept { return ref_; }
  template <class U>
  requires(std::is_convertible_v<T*, U*> && !std::is_same_v<U, T>) operator Ref<U>() const noexcept {
    return Ref<U>(ref_);
  }

  T* operator->() const { return ref_.operator->(); }
  T& operator*() const { return *ref_; }
  bool IsAlive() const noexcept { return ref_.IsAlive(); }
  explicit operator bool() const noexcept { return ref_.IsAlive(); }
  bool IsNull() const noexcept { return ref_.IsNull(); }
  T* Get() const noexcept { return ref_.Get(); }
  T* Address() const noexcept { return ref_.Address(); }
  std::shared_ptr<T> Shared() const { return ref_.Shared(); }

  template <class U>
  friend bool operator==(const BotLink& a, const Ref<U>& b) noexcept {
    return a.ref_ == b;
  }
  template <class U>
  friend bool operator==(const BotLink& a, const BotLink<U>& b) noexcept {
    return a.ref_ == b.Value();
  }
  friend bool operator==(const BotLink& a, std::nullptr_t) noexcept { return a.ref_ == nullptr; }

 private:
  Ref<T> ref_;
};
