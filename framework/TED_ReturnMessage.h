#pragma once

#include <cstdint>
#include <utility>

#include "framework/TED_CallMessage.h"

namespace VelmorFW::EventDriven {

// The queries this thread has called while nobody owned them, since the thread started. A caller
// that must not take a default for an answer (a screen's server call) compares the count before
// and after its work.
uint64_t UnownedQueryCalls() noexcept;

namespace framework_detail {

void CountUnownedQueryCall() noexcept;

template <class R, class... A>
class ReturnMessage {
 public:
  using Owner = Delegate<R(A...)>;

  ReturnMessage() noexcept = default;
  ReturnMessage(const ReturnMessage&) = delete;
  ReturnMessage& operator=(const ReturnMessage&) = delete;

  void Register(Owner owner) { _owner.Set(std::move(owner)); }
  void UnRegister() { _owner.Set(Owner()); }
  // Whether an owner is registered.
  bool Registered() const { return _owner.IsSet(); }
  // The registered owner (empty when none): a check of the wiring can see where a link leads.
  Owner CurrentOwner() const { return _owner.Get(); }

  // The owner's result, or the default value of R (0, false, an empty reference, an all-zero
  // structure) when nobody owns the query; such a call is counted (UnownedQueryCalls).
  R Call(Param<A>... args) const {
    return _owner.Call(
        [] {
          CountUnownedQueryCall();
          return R{};
        },
        args...);
  }

 private:
  Slot<R(A...)> _owner;
};

}  // namespace framework_detail

// A query with at most one owner: TED_ReturnMessage<R>, <T, R>, <T, A, R> or <T, A, B, R>; the
// result type comes last.
template <class... P>
class TED_ReturnMessage;

template <class R>
class TED_ReturnMessage<R> final : public framework_detail::ReturnMessage<R> {};
template <class T, class R>
class TED_ReturnMessage<T, R> final : public framework_detail::ReturnMessage<R, T> {};
template <class T, class A, class R>
class TED_ReturnMessage<T, A, R> final : public framework_detail::ReturnMessage<R, T, A> {};
template <class T, class A, class B, class R>
class TED_ReturnMessage<T, A, B, R> final : public framework_detail::ReturnMessage<R, T, A, B> {};

}  // namespace VelmorFW::EventDriven
