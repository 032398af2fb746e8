#pragma once
// A meta screen's server call on a worker: its answer (or failure) reaches the screen's member on
// the main loop only while the screen exists, so a screen closed before the answer is never
// touched. A query nobody answers (a screen wired without its owner) gives an empty answer the
// player cannot tell from nothing: the call then fails instead, with the error logged naming the
// call, an error notice on the screen's own ShowPopupOk when it has one, and the screen's failure
// path (which takes its loading overlay down).
//
// The call is guarded from its start to its answer or failure, per screen and operation: a start
// while one is in flight starts nothing, whatever the loading overlay does meanwhile, so a second
// press cannot charge twice.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/VMF_Component.h"
#include "ui/shell/ServerCall.h"

namespace meta_calls {

template <class C, class A>
struct ScreenCall {
  std::weak_ptr<VMF_UIComponent> screen;
  const VMF_UIComponent* key = nullptr;
  std::string operation;
  std::function<A()> work;
  void (C::*answered)(const A&) = nullptr;
  void (C::*failed)() = nullptr;

  std::shared_ptr<C> Alive() const {
    auto c = std::static_pointer_cast<C>(screen.lock());
    return c && !c->IsDestroyed() ? c : nullptr;
  }
  // On the worker: the work, and no empty answer taken from a query nobody answers.
  A Run() {
    if (!work) return A();
    const uint64_t before = VelmorFW::EventDriven::UnownedQueryCalls();
    A answer = work();
    if (!answer && VelmorFW::EventDriven::UnownedQueryCalls() != before) throw ServerCall::NoOwner(operation);
    return answer;
  }
  void Answered(const A& a) {
    ServerCall::Release(key, operation);
    if (auto c = Alive(); c && answered) ((*c).*answered)(a);
  }
  void Failed(std::exception_ptr failure) {
    ServerCall::Release(key, operation);
    Str notice("");
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const ServerCall::NoOwner& e) {
      Debug::LogError(e.what());
      notice = ServerCall::NoOwnerNotice(e.Operation());
    } catch (...) {
    }
    auto c = Alive();
    if (!c) return;
    if (failed) ((*c).*failed)();
    if constexpr (requires { c->SocketO->ShowPopupOk->Publish(notice); }) {
      if (!notice.IsNullOrEmpty() && c->SocketO && c->SocketO->ShowPopupOk) c->SocketO->ShowPopupOk->Publish(notice);
    }
  }
};

// Whether the screen's operation is waiting for its answer: a press that would charge or grant
// does nothing meanwhile.
inline bool Busy(const VMF_UIComponent* screen, const std::string& operation) {
  return ServerCall::InFlight(screen, operation);
}

// `operation` names the call in the log and on the error notice, and keys its guard. False (and
// nothing started) while the same operation of the screen is in flight.
template <class C, class A>
bool Start(C* screen, std::string operation, std::function<A()> work, void (C::*answered)(const A&),
           void (C::*failed)() = nullptr) {
  using VelmorFW::EventDriven::Bind;
  using VelmorFW::EventDriven::Delegate;
  if (!ServerCall::Claim(screen, operation)) return false;
  auto call = std::make_shared<ScreenCall<C, A>>();
  call->screen = SelfRef(screen).Shared();
  call->key = screen;
  call->operation = std::move(operation);
  call->work = std::move(work);
  call->answered = answered;
  call->failed = failed;
  Workers::Run(Delegate<A()>(Bind<&ScreenCall<C, A>::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&ScreenCall<C, A>::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ScreenCall<C, A>::Failed>(call)));
  return true;
}

}  // namespace meta_calls
