#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/Base.h"

namespace VelmorFW::EventDriven {

namespace framework_detail {

// Arguments travel by const reference through a callable, so publishing a text or a record to
// many listeners copies nothing unless a listener takes its argument by value.
template <class T>
using Param = std::conditional_t<std::is_reference_v<T>, T, const T&>;

template <class M>
struct MemberClass;
template <class C, class Ret, class... P>
struct MemberClass<Ret (C::*)(P...)> {
  using Type = C;
};
template <class C, class Ret, class... P>
struct MemberClass<Ret (C::*)(P...) const> {
  using Type = C;
};
template <class C, class Ret, class... P>
struct MemberClass<Ret (C::*)(P...) noexcept> {
  using Type = C;
};
template <class C, class Ret, class... P>
struct MemberClass<Ret (C::*)(P...) const noexcept> {
  using Type = C;
};

// The owning pointer of an object that can name one (enable_shared_from_this, possibly through a
// base class); empty otherwise.
template <class T>
std::shared_ptr<void> KeepAlive(T* object) {
  if constexpr (requires { object->weak_from_this(); }) {
    std::shared_ptr<const void> owner = object->weak_from_this().lock();
    return std::const_pointer_cast<void>(owner);
  } else {
    return {};
  }
}

}  // namespace framework_detail

template <class Sig>
class Delegate;

template <auto M, class C = typename framework_detail::MemberClass<decltype(M)>::Type>
class BoundOperation;
template <auto F>
class BoundFunction;

// A callable: a function, usually bound to the object whose operation it calls.
//
// Two callables are equal when they call the same operation on the same object (or the same free
// function), so a callable made afresh with Bind<&C::Op>(object) finds the one added earlier.
// A callable made from a lambda or other function object equals only its own copies.
// A callable keeps its target alive (the object it is bound to, or the function object).
// Calling an empty callable throws NullReferenceError.
//
// Identity is (thunk, object, function): one thunk is made per bound operation, so its address
// names the operation. That needs the linker's identical-code folding off, as it is by default.
template <class R, class... A>
class Delegate<R(A...)> {
 public:
  using Thunk = R (*)(void* object, void (*function)(), framework_detail::Param<A>...);

  Delegate() noexcept = default;
  Delegate(std::nullptr_t) noexcept {}

  // A plain function: equal to every other callable of the same function.
  template <class Ret, class... P>
  requires std::is_invocable_r_v<R, Ret (*)(P...), framework_detail::Param<A>...> Delegate(Ret (*function)(P...))
  noexcept {
    if (function != nullptr) {
      _function = reinterpret_cast<void (*)()>(function);
      _thunk = &CallFunction<Ret (*)(P...)>;
    }
  }

  // A lambda or other function object: a callable of its own, equal only to its copies.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
           !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
           std::is_invocable_r_v<R, std::decay_t<F>&, framework_detail::Param<A>...>) Delegate(F&& functor) {
    using Fn = std::decay_t<F>;
    auto held = std::make_shared<Fn>(std::forward<F>(functor));
    _object = held.get();
    _hold = std::move(held);
    _thunk = &CallFunctor<Fn>;
  }

  explicit operator bool() const noexcept { return _thunk != nullptr; }
  bool IsEmpty() const noexcept { return _thunk == nullptr; }

  R operator()(framework_detail::Param<A>... args) const {
    if (_thunk == nullptr) {
      throw NullReferenceError("a callable that is empty was called");
    }
    return _thunk(_object, _function, args...);
  }

  // Calls the callable unless it is empty (then returns the default value of R).
  R CallIfSet(framework_detail::Param<A>... args) const {
    if (_thunk == nullptr) return R();
    return _thunk(_object, _function, args...);
  }

  friend bool operator==(const Delegate& x, const Delegate& y) noexcept {
    return x._thunk == y._thunk && x._object == y._object && x._function == y._function;
  }
  friend bool operator==(const Delegate& x, std::nullptr_t) noexcept { return x._thunk == nullptr; }

  // The object this callable is bound to (null for free functions); for diagnostics and tests.
  const void* Target() const noexcept { return _object; }

 private:
  template <auto M, class C>
  friend class BoundOperation;
  template <auto F>
  friend class BoundFunction;

  template <auto M, class C>
  static Delegate FromMember(C* object, std::shared_ptr<void> hold) {
    Delegate d;
    d._object = const_cast<void*>(static_cast<const void*>(object));
    d._hold = std::move(hold);
    d._thunk = &CallMember<M, C>;
    return d;
  }

  template <auto F>
  static Delegate FromFunction() noexcept {
    Delegate d;
    d._function = reinterpret_cast<void (*)()>(F);
    d._thunk = &CallFunction<decltype(F)>;
    return d;
  }

  template <auto M, class C>
  static R CallMember(void* object, void (*)(), framework_detail::Param<A>... args) {
    if constexpr (std::is_void_v<R>) {
      std::invoke(M, static_cast<C*>(object), args...);
    } else {
      return std::invoke(M, static_cast<C*>(object), args...);
    }
  }

  template <class Fp>
  static R CallFunction(void*, void (*function)(), framework_detail::Param<A>... args) {
    auto f = reinterpret_cast<Fp>(function);
    if constexpr (std::is_void_v<R>) {
      f(args...);
    } else {
      return f(args...);
    }
  }

  template <class Fn>
  static R CallFunctor(void* object, void (*)(), framework_detail::Param<A>... args) {
    if constexpr (std::is_void_v<R>) {
      (*static_cast<Fn*>(object))(args...);
    } else {
      return (*static_cast<Fn*>(object))(args...);
    }
  }

  Thunk _thunk = nullptr;
  void* _object = nullptr;
  void (*_function)() = nullptr;
  std::shared_ptr<void> _hold;
};

// Result of Bind<&C::Op>(object): converts to any callable type whose arguments the operation
// accepts. The object pointer is stored as the operation's own class, so binding through a
// derived pointer or a base pointer gives equal callables.
//
// The class is a template argument of its own, not only worked out from M: GCC gives a template
// whose only argument is a member pointer into a class of an unnamed namespace a shared (comdat)
// definition, named alike in every unit, so the linker kept one unit's conversion for all of them
// and a Bind<&Call::Run> in one file ran another file's Call::Run on its object. A class argument
// of internal linkage keeps each unit's instantiation its own.
template <auto M, class C>
class BoundOperation {
 public:
  using Class = C;

  BoundOperation(Class* object, std::shared_ptr<void> hold) : _object(object), _hold(std::move(hold)) {
    if (object == nullptr) throw NullReferenceError("an operation was bound to an empty reference");
  }

  template <class R, class... A>
  requires std::is_invocable_v<decltype(M), Class*, framework_detail::Param<A>...>
  operator Delegate<R(A...)>() const { return Delegate<R(A...)>::template FromMember<M, Class>(_object, _hold); }

 private:
  Class* _object;
  std::shared_ptr<void> _hold;
};

template <auto F>
class BoundFunction {
 public:
  template <class R, class... A>
  requires std::is_invocable_r_v<R, decltype(F), framework_detail::Param<A>...>
  operator Delegate<R(A...)>() const { return Delegate<R(A...)>::template FromFunction<F>(); }
};

namespace framework_detail {
template <class T>
struct IsBound : std::false_type {};
template <auto M, class C>
struct IsBound<BoundOperation<M, C>> : std::true_type {};
template <auto F>
struct IsBound<BoundFunction<F>> : std::true_type {};
template <class T>
struct IsDelegate : std::false_type {};
template <class S>
struct IsDelegate<Delegate<S>> : std::true_type {};

// A lambda or other function object handed straight to a removal. Made into a callable there, it
// is a new callable equal to nothing added before, so the removal could never match.
template <class F>
concept BareFunctionObject = std::is_class_v<std::remove_cvref_t<F>> && !IsBound<std::remove_cvref_t<F>>::value &&
                             !IsDelegate<std::remove_cvref_t<F>>::value;
template <class>
inline constexpr bool kAlwaysFalse = false;
}  // namespace framework_detail

// Bind<&C::Op>(object): a callable of operation Op on object, holding the object.
template <auto M, class T>
BoundOperation<M> Bind(const std::shared_ptr<T>& object) {
  using C = typename BoundOperation<M>::Class;
  C* target = object.get();
  return BoundOperation<M>(target,
                           std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(object)));
}

template <auto M, class T>
BoundOperation<M> Bind(const Ref<T>& object) {
  return Bind<M>(object.Shared());
}

// A raw object pointer: the callable holds the object when it is owned by a shared pointer and
// derives from enable_shared_from_this; otherwise the caller keeps the object alive.
template <auto M, class T>
BoundOperation<M> Bind(T* object) {
  using C = typename BoundOperation<M>::Class;
  C* target = object;
  return BoundOperation<M>(target, object ? framework_detail::KeepAlive(object) : std::shared_ptr<void>());
}

// Bind<&Function>(): a callable of a free or static function.
template <auto F>
BoundFunction<F> Bind() {
  return {};
}

}  // namespace VelmorFW::EventDriven
