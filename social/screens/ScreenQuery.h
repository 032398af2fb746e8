#pragma once
// A screen's query run on a worker: the work object carries the screen's incoming set and the
// request (and whatever the answer's handler needs to know about the request); the answer, or the
// failure, is handed back on the main loop only while the screen exists. The screen is held
// weakly, so a screen closed before its answer is never called back.
#include <exception>
#include <memory>
#include <utility>

#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"

template <class Screen, class Work>
class ScreenQuery {
 public:
  using Answer = decltype(std::declval<Work&>().Run());
  using Answered = void (Screen::*)(const Work&, const Answer&);
  using Failed = void (Screen::*)(const Work&);

  static void Start(Screen* screen, Work work, Answered answered, Failed failed) {
    using VelmorFW::EventDriven::Bind;
    using VelmorFW::EventDriven::Delegate;
    auto call = std::make_shared<ScreenQuery>();
    call->screen_ = SelfRef(screen).Shared();
    call->work_ = std::move(work);
    call->answered_ = answered;
    call->failed_ = failed;
    Workers::Run(Delegate<Answer()>(Bind<&ScreenQuery::Run>(call)))
        .Then(Delegate<void(const Answer&)>(Bind<&ScreenQuery::OnAnswer>(call)))
        .OnError(Delegate<void(std::exception_ptr)>(Bind<&ScreenQuery::OnError>(call)));
  }

 private:
  Screen* Alive() const {
    std::shared_ptr<VMF_UIComponent> s = screen_.lock();
    return s && !s->IsDestroyed() ? static_cast<Screen*>(s.get()) : nullptr;
  }
  Answer Run() { return work_.Run(); }
  void OnAnswer(const Answer& answer) {
    if (Screen* s = Alive(); s && answered_) (s->*answered_)(work_, answer);
  }
  void OnError(std::exception_ptr) {
    if (Screen* s = Alive(); s && failed_) (s->*failed_)(work_);
  }

  std::weak_ptr<VMF_UIComponent> screen_;
  Work work_;
  Answered answered_ = nullptr;
  Failed failed_ = nullptr;
};
