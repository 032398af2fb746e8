#pragma once
// A meta screen's server call on a worker: its answer (or failure) reaches the screen's member on
// the main loop only while the screen exists, so a screen closed before the answer is never
// touched.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/io/Workers.h"
#include "framework/VMF_Component.h"

namespace meta_calls {

template <class C, class A>
struct ScreenCall {
  std::weak_ptr<VMF_UIComponent> screen;
  std::function<A()> work;
  void (C::*answered)(const A&) = nullptr;
  void (C::*failed)() = nullptr;

  std::shared_ptr<C> Alive() const {
    auto c = std::static_pointer_cast<C>(screen.lock());
    return c && !c->IsDestroyed() ? c : nullptr;
  }
  A Run() { return work ? work() : A(); }
  void Answered(const A& a) {
    if (auto c = Alive(); c && answered) ((*c).*answered)(a);
  }
  void Failed(std::exception_ptr) {
    if (auto c = Alive(); c && failed) ((*c).*failed)();
  }
};

template <class C, class A>
void Start(C* screen, std::function<A()> work, void (C::*answered)(const A&), void (C::*failed)() = nullptr) {
  using VelmorFW::EventDriven::Bind;
  using VelmorFW::EventDriven::Delegate;
  auto call = std::make_shared<ScreenCall<C, A>>();
  call->screen = SelfRef(screen).Shared();
  call->work = std::move(work);
  call->answered = answered;
  call->failed = failed;
  Workers::Run(Delegate<A()>(Bind<&ScreenCall<C, A>::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&ScreenCall<C, A>::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ScreenCall<C, A>::Failed>(call)));
}

}  // namespace meta_calls
