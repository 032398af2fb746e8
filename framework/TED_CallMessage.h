#pragma once

#include <mutex>
#include <utility>

#include "framework/Delegate.h"
#include "framework/SpinLock.h"

namespace VelmorFW::EventDriven {

namespace framework_detail {

// One callable slot, read by any thread and replaced by the main loop. A reader takes a copy
// under the lock and calls it outside, so the callable may replace or clear its own slot.
template <class Sig>
class Slot {
 public:
  void Set(Delegate<Sig> value) {
    Delegate<Sig> old;  // released after the lock: dropping a callable may run destructors
    std::lock_guard guard(_lock);
    old = std::exchange(_value, std::move(value));
  }
  Delegate<Sig> Get() const {
    std::lock_guard guard(_lock);
    return _value;
  }

 private:
  Delegate<Sig> _value;
  mutable SpinLock _lock;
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
  bool Registered() const { return static_cast<bool>(_handler.Get()); }

  void Call(framework_detail::Param<A>... args) const {
    Handler handler = _handler.Get();
    if (handler) handler(args...);
  }

 private:
  framework_detail::Slot<void(A...)> _handler;
};

}  // namespace VelmorFW::EventDriven
