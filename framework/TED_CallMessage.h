#pragma once

#include <utility>

#include "framework/Delegate.h"
#include "framework/SharedList.h"

namespace VelmorFW::EventDriven {

namespace framework_detail {

// One callable slot, read by any thread and replaced by the main loop. The callable is called
// inside a walk of the slot's one-entry list, in place: the thread that set the slot first (the
// main loop, as a rule) neither locks nor copies the callable nor counts its target's holds, and
// other threads hold the list for the call. A callable that replaces or clears its own slot, or
// drops the message it is called from, still runs to its end: the list it was read from is freed
// only after the walk.
template <class Sig>
class Slot;

template <class R, class... A>
class Slot<R(A...)> {
 public:
  using Callable = Delegate<R(A...)>;

  void Set(Callable value) { _value.Assign(std::move(value)); }
  // A copy of the callable (empty when none).
  Callable Get() const {
    return _value.Walk([](const Entries* entries) { return entries != nullptr ? Only(*entries) : Callable(); });
  }
  bool IsSet() const {
    return _value.Walk([](const Entries* entries) { return entries != nullptr && static_cast<bool>(Only(*entries)); });
  }

  // The callable's answer to args, or none()'s when the slot is empty.
  template <class None>
  R Call(None&& none, Param<A>... args) const {
    return _value.Walk([&](const Entries* entries) -> R {
      if (entries != nullptr) {
        const Callable& callable = Only(*entries);
        if (callable) return callable(args...);
      }
      return none();
    });
  }

 private:
  using List = SharedList<Callable>;
  using Entries = typename List::Entries;
  // Setting the slot again between calls swaps its callable in place.
  static_assert(List::kEditsInPlace);

  // The list holds one entry from the first Set on.
  static const Callable& Only(const Entries& entries) noexcept { return *entries.begin(); }

  List _value;
};

}  // namespace framework_detail

// A command with at most one handler (zero to four arguments).
template <class... A>
class TED_CallMessage final {
 public:
  using Handler = Delegate<void(A...)>;

  TED_CallMessage() noexcept = default;
  TED_CallMessage(const TED_CallMessage&) = delete;
  TED_CallMessage& operator=(const TED_CallMessage&) = delete;

  // The last registration wins; registering an empty callable clears the handler.
  void Register(Handler handler) { _handler.Set(std::move(handler)); }
  void UnRegister() { _handler.Set(Handler()); }
  // Whether a handler is registered.
  bool Registered() const { return _handler.IsSet(); }

  void Call(framework_detail::Param<A>... args) const {
    _handler.Call([] {}, args...);
  }

 private:
  framework_detail::Slot<void(A...)> _handler;
};

}  // namespace VelmorFW::EventDriven
