#pragma once

#include <utility>

#include "framework/TED_CallMessage.h"

namespace VelmorFW::EventDriven {

// A value reached through a getter and a setter: TED_ValueMessage<T> or <T, A, R>.
template <class... P>
class TED_ValueMessage;

template <class T>
class TED_ValueMessage<T> final {
 public:
  using Getter = Delegate<T()>;
  using Setter = Delegate<void(T)>;

  TED_ValueMessage() noexcept = default;
  TED_ValueMessage(const TED_ValueMessage&) = delete;
  TED_ValueMessage& operator=(const TED_ValueMessage&) = delete;

  // Sets both at once; either may be empty.
  void Register(Getter getter, Setter setter) {
    _getter.Set(std::move(getter));
    _setter.Set(std::move(setter));
  }
  void UnRegister() {
    _getter.Set(Getter());
    _setter.Set(Setter());
  }

  // The getter's result, or the default value of T when no getter is set.
  T Get() const {
    return _getter.Call([] { return T{}; });
  }

  void Set(framework_detail::Param<T> t) const {
    _setter.Call([] {}, t);
  }

 private:
  framework_detail::Slot<T()> _getter;
  framework_detail::Slot<void(T)> _setter;
};

// The form with a setter of two arguments. Its getter is kept and cleared but never called: the
// form has no Get.
template <class T, class A, class R>
class TED_ValueMessage<T, A, R> final {
 public:
  using Getter = Delegate<R()>;
  using Setter = Delegate<void(T, A)>;

  TED_ValueMessage() noexcept = default;
  TED_ValueMessage(const TED_ValueMessage&) = delete;
  TED_ValueMessage& operator=(const TED_ValueMessage&) = delete;

  void Register(Getter getter, Setter setter) {
    _getter.Set(std::move(getter));
    _setter.Set(std::move(setter));
  }
  void UnRegister() {
    _getter.Set(Getter());
    _setter.Set(Setter());
  }

  void Set(framework_detail::Param<T> t, framework_detail::Param<A> a) const {
    _setter.Call([] {}, t, a);
  }

 private:
  framework_detail::Slot<R()> _getter;
  framework_detail::Slot<void(T, A)> _setter;
};

}  // namespace VelmorFW::EventDriven
