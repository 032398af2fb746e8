#pragma once
// Ref<T>: a shared, nullable reference. Dereferencing an empty Ref throws NullReferenceError
// instead of crashing, because much of the game's control flow is "a null reference was caught,
// fall back". A pointee that reports IsDestroyed() (engine objects) tests as absent, and a
// pointee derived from RefObserved is observed rather than owned.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "base/Errors.h"

// Base of objects whose owner decides when they go (scene objects and components). A Ref to one
// observes it: it does not keep it alive, and once the owner lets it go the Ref reads absent
// (null, and `->` throws NullReferenceError). Ownership of such objects stays with their owner.
class RefObserved {
 protected:
  RefObserved() = default;
  ~RefObserved() = default;
};

namespace base_detail {
[[noreturn]] inline void ThrowNullReference() { throw NullReferenceError(); }

template <class T>
concept HasIsDestroyed = requires(const T& t) {
  { t.IsDestroyed() } -> std::convertible_to<bool>;
};

// Decided where a Ref is made from an owning pointer, where the type is complete.
template <class T>
concept Complete = requires(T* t) {
  sizeof(*t);
};
template <class T>
concept Observed = Complete<T> && std::is_base_of_v<RefObserved, T>;

// While a tree of observed objects is copied, the observing references made meanwhile report here,
// so that those pointing into the original tree can be pointed at the copy afterwards.
class RefCopyTracker {
 public:
  using Remap = void (*)(void* ref, RefCopyTracker& tracker);
  virtual void Made(void* ref, Remap remap) = 0;
  virtual void Gone(void* ref) = 0;
  // The copy standing for an original (owner and the address of the referenced part); false when
  // the original is not part of the copied tree.
  virtual bool Map(const std::weak_ptr<void>& owner, const void* part, std::weak_ptr<void>& copyOwner,
                   void*& copyPart) = 0;

 protected:
  ~RefCopyTracker() = default;
};
inline thread_local RefCopyTracker* refCopyTracker = nullptr;

// Casts between the types of one object hierarchy, remembered. Where a cast from a subobject
// leads follows from the types alone: the object's dynamic type, the subobject's type and where
// that subobject lies in the whole object (an object can hold two of one base). So the answer of
// the first dynamic_cast for those (the byte offset, or none) holds for every object. Component
// searches cast every component of an object, and a failed dynamic_cast walks the hierarchy
// comparing type names; a remembered answer costs one table look-up. The table is small and per
// thread: keys that share an entry push each other out and are worked out again.
inline constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;
struct CastEntry {
  const std::type_info* object = nullptr;
  const std::type_info* from = nullptr;
  const std::type_info* to = nullptr;
  std::ptrdiff_t at = 0;      // the subobject's place in the whole object
  std::ptrdiff_t offset = 0;  // from the subobject to the cast's answer, or kNoCast
};
inline constexpr int kCastBits = 9;
inline thread_local CastEntry castCache[std::size_t{1} << kCastBits];

template <class U, class T>
U* CachedCast(T* p) noexcept {
  if (!p) return nullptr;
  if constexpr (std::is_convertible_v<T*, U*>) {
    return p;
  } else {
    const std::type_info* object = &typeid(*p);
    const std::type_info* from = &typeid(T);
    const std::type_info* to = &typeid(U);
    const char* bytes = static_cast<const char*>(static_cast<const void*>(p));
    const std::ptrdiff_t at = bytes - static_cast<const char*>(dynamic_cast<const void*>(p));
    std::uint64_t key = reinterpret_cast<std::uintptr_t>(object) * 0x9E3779B97F4A7C15ull;
    key ^= (reinterpret_cast<std::uintptr_t>(from) >> 3) + (reinterpret_cast<std::uintptr_t>(to) << 7) +
           static_cast<std::uint64_t>(at);
    key *= 0xC2B2AE3D27D4EB4Full;
    CastEntry& e = castCache[key >> (64 - kCastBits)];
    if (e.object == object && e.from == from && e.to == to && e.at == at)
      return e.offset == kNoCast ? nullptr : const_cast<U*>(reinterpret_cast<const U*>(bytes + e.offset));
    U* u = dynamic_cast<U*>(p);
    e.object = object;
    e.from = from;
    e.to = to;
    e.at = at;
    e.offset = u ? static_cast<const char*>(static_cast<const void*>(u)) - bytes : kNoCast;
    return u;
  }
}
}  // namespace base_detail

template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  Ref(const Ref& o) noexcept : p_(o.p_), w_(o.w_) { Track(); }
  Ref(Ref&& o) noexcept : p_(std::move(o.p_)), w_(std::move(o.w_)) {
    if (Observing()) Moved(&o);
  }
  Ref& operator=(const Ref& o) noexcept {
    const bool was = Observing();
    p_ = o.p_;
    w_ = o.w_;
    if (was || Observing()) Retrack();
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    const bool was = Observing();
    p_ = std::move(o.p_);
    w_ = std::move(o.w_);
    if (Observing()) {
      Moved(&o);
    } else if (was) {
      Retrack();
    }
    return *this;
  }
  ~Ref() { Untrack(); }
  // An owning pointer: shared ownership, or for an observed type an observer of the object.
  Ref(std::shared_ptr<T> p) noexcept {
    if constexpr (base_detail::Observed<T>) {
      if (p) {
        w_ = p;
        p_ = std::shared_ptr<T>(std::shared_ptr<void>(), p.get());
        Track();
      }
    } else {
      p_ = std::move(p);
    }
  }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
  noexcept : p_(other.p_), w_(other.w_) { Track(); }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(Ref<U>&& other)
  noexcept : p_(std::move(other.p_)), w_(std::move(other.w_)) {
    if (Observing()) Moved(&other);
  }

  T* operator->() const {
    if (IsNull()) base_detail::ThrowNullReference();
    return p_.get();
  }
  T& operator*() const {
    if (IsNull()) base_detail::ThrowNullReference();
    return *p_;
  }

  // Present and, for engine objects, not destroyed.
  bool IsAlive() const noexcept {
    if (IsNull()) return false;
    if constexpr (base_detail::HasIsDestroyed<T>) {
      return !p_->IsDestroyed();
    } else {
      return true;
    }
  }
  explicit operator bool() const noexcept { return IsAlive(); }
  // Refers to nothing: never set, reset, or an observed object that is gone. (A destroyed object
  // that its owner still holds is not null here, only not alive.)
  bool IsNull() const noexcept { return !p_ || (Observing() && w_.expired()); }

  // Null once an observed object is gone.
  T* Get() const noexcept { return IsNull() ? nullptr : p_.get(); }
  // An owning pointer to the object (null once an observed object is gone).
  std::shared_ptr<T> Shared() const {
    if (!Observing()) return p_;
    std::shared_ptr<void> owner = w_.lock();
    return owner ? std::shared_ptr<T>(owner, p_.get()) : std::shared_ptr<T>();
  }
  std::shared_ptr<T> TakeShared() && {
    if (Observing()) return Shared();
    return std::move(p_);
  }
  void Reset() noexcept {
    Untrack();
    p_.reset();
    w_.reset();
  }
  // Owners of the object.
  long UseCount() const noexcept { return Observing() ? w_.use_count() : p_.use_count(); }

  template <class U>
  Ref<U> As() const noexcept {
    Ref<U> out;
    if (IsNull()) return out;
    U* u = base_detail::CachedCast<U>(p_.get());
    if (!u) return out;
    out.p_ = std::shared_ptr<U>(p_, u);
    out.w_ = w_;
    return out;
  }
  template <class U>
  bool Is() const noexcept {
    return !IsNull() && base_detail::CachedCast<const U>(p_.get()) != nullptr;
  }

  // The referenced object's address, kept even when an observed object is gone (its storage is
  // not reused while a reference to it exists), so identity and hashing never change. Only for
  // comparing: never dereference it.
  T* Address() const noexcept { return p_.get(); }

  // Identity comparison, as references compare.
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
    return a.Address() == b.Address();
  }
  // `x == nullptr` follows operator bool: destroyed engine objects compare equal to null.
  friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a.IsAlive(); }

 private:
  template <class>
  friend class Ref;
  // An observer keeps the object's pointer without a share in it (no control block) and a weak
  // reference for telling whether it is still there; only an observer has the weak reference, so
  // telling one apart touches neither control block.
  bool Observing() const noexcept { return std::weak_ptr<void>().owner_before(w_); }
  // The copy tracker hears of observers only: references that own (records, lists) never look
  // at it. A reference reports going whenever it stops observing while it lives, so that the
  // tracker never holds the address of one that is gone.
  void Track() noexcept {
    if (Observing()) {
      if (base_detail::RefCopyTracker* t = base_detail::refCopyTracker) t->Made(this, &Remap);
    }
  }
  void Untrack() noexcept {
    if (Observing()) {
      if (base_detail::RefCopyTracker* t = base_detail::refCopyTracker) t->Gone(this);
    }
  }
  // This observer was moved out of `from`, which is left empty (Made replaces what this one
  // reported before).
  void Moved(const void* from) noexcept {
    if (base_detail::RefCopyTracker* t = base_detail::refCopyTracker) {
      t->Gone(const_cast<void*>(from));
      t->Made(this, &Remap);
    }
  }
  // After an assignment to or from an observer.
  void Retrack() noexcept {
    if (base_detail::RefCopyTracker* t = base_detail::refCopyTracker) {
      t->Gone(this);
      if (Observing()) t->Made(this, &Remap);
    }
  }
  static void Remap(void* self, base_detail::RefCopyTracker& tracker) {
    Ref& r = *static_cast<Ref*>(self);
    if (!r.Observing()) return;
    std::weak_ptr<void> owner;
    void* part = nullptr;
    if (!tracker.Map(r.w_, static_cast<const void*>(r.p_.get()), owner, part)) return;
    r.w_ = std::move(owner);
    r.p_ = std::shared_ptr<T>(std::shared_ptr<void>(), static_cast<T*>(part));
  }

  std::shared_ptr<T> p_;
  std::weak_ptr<void> w_;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
  return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

template <class T>
struct std::hash<Ref<T>> {
  size_t operator()(const Ref<T>& r) const noexcept { return std::hash<const void*>()(r.Address()); }
};
