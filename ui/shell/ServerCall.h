#pragma once
// A screen's server call, in one form for every screen: the loading overlay goes up, the query
// runs on a worker, and the answer comes back on the main loop only while the screen exists; the
// overlay comes down and the answer's code decides what follows (the return-code table below).
//
// A call is guarded from the press to its answer (or its failure), per screen and operation: a
// second press meanwhile starts nothing. The overlay closing itself after its longest life does
// not release the guard, so a purchase or a claim cannot be sent twice however long the server
// takes. A query that nobody answers (a screen wired without its owner) would give an empty answer
// the player cannot tell from nothing: the call then fails instead, with the error logged, an
// error notice naming the operation, and the screen's failure path. Main loop only.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/io/Workers.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/VMF_Component.h"
#include "services/ApiEnvelopes.h"
#include "services/SocialSignIn.h"
#include "ui/shell/ScreenTypes.h"

class ServerCall {
 public:
  // What an answer's code asks for.
  struct Reaction {
    enum class Kind : uint8_t { Answer, Confirm, Ok, Nothing } kind = Kind::Nothing;
    PopupConfirmEnum confirm = PopupConfirmEnum::None;
    Str text;
  };
  // 200: the screen's own answer; 602, 627, 628, 642: the confirm dialog of the locked item, of
  // more cash, more gold, more material; 636: the full-energy notice; 641 (the offline database
  // has no data for it): nothing; any other code: an error notice naming the code.
  static Reaction ReactionTo(::Korvane::API::SharedData::Enums::ReturnCode code);

  // Whether the operation of the screen is waiting for its answer.
  static bool InFlight(const VMF_UIComponent* screen, const std::string& operation);

  // Starts the call unless one of the same screen and operation is in flight (then false).
  // `out` is the screen's outgoing set: its ShowLoading, HideLoading, and, where it has them,
  // ShowPopupOk and ShowPopupConfirm. `onAnswer` runs for a 200 answer; `onError` (may be empty)
  // when the work failed; `onRefused` (may be empty) after the reaction to any other code, so a
  // screen can give back what its press took (a button's listener).
  template <class Out, class Answer>
  static bool Start(const Ref<VMF_UIComponent>& screen, const std::string& operation, const Ref<Out>& out,
                    std::function<Answer()> work, VelmorFW::EventDriven::Delegate<void(Answer)> onAnswer,
                    VelmorFW::EventDriven::Delegate<void()> onError = nullptr,
                    VelmorFW::EventDriven::Delegate<void(Answer)> onRefused = nullptr);

  static void ResetForTests();

  // The guard on its own, for a screen's call that takes another path to the worker: Claim is
  // false when the operation is already in flight; Release frees it again.
  static bool Claim(const VMF_UIComponent* screen, const std::string& operation);
  static void Release(const VMF_UIComponent* screen, const std::string& operation);

  // The failure of a call whose work asked a query nobody answers and so got no answer.
  class NoOwner : public std::runtime_error {
   public:
    explicit NoOwner(const std::string& operation);
    const std::string& Operation() const { return operation_; }

   private:
    std::string operation_;
  };
  // The notice the player sees for it.
  static Str NoOwnerNotice(const std::string& operation);

 private:
  // Logs a call's failure when it is a NoOwner one and gives its notice (else none).
  static Str FailureNotice(const std::exception_ptr& failure);

  template <class Out, class Answer>
  struct Pending {
    std::weak_ptr<VMF_UIComponent> screen;
    const VMF_UIComponent* key = nullptr;
    std::string operation;
    std::weak_ptr<Out> out;
    std::function<Answer()> work;
    VelmorFW::EventDriven::Delegate<void(Answer)> onAnswer;
    VelmorFW::EventDriven::Delegate<void()> onError;
    VelmorFW::EventDriven::Delegate<void(Answer)> onRefused;

    // The screen, when it still exists; the guard is released either way.
    std::shared_ptr<Out> Arrive() {
      Release(key, operation);
      std::shared_ptr<VMF_UIComponent> alive = screen.lock();
      if (!alive || alive->IsDestroyed()) return nullptr;
      std::shared_ptr<Out> o = out.lock();
      if (o && o->HideLoading) o->HideLoading->Publish();
      return o;
    }
    void Answered(const Answer& answer) {
      std::shared_ptr<Out> o = Arrive();
      if (!o) return;
      if (!answer) {
        if (onRefused) onRefused(answer);
        return;
      }
      Reaction r = ReactionTo(answer->ReturnCode);
      switch (r.kind) {
        case Reaction::Kind::Answer:
          if (onAnswer) onAnswer(answer);
          break;
        case Reaction::Kind::Confirm:
          if constexpr (requires { o->ShowPopupConfirm->Publish(r.confirm); }) {
            if (o->ShowPopupConfirm) o->ShowPopupConfirm->Publish(r.confirm);
          }
          break;
        case Reaction::Kind::Ok:
          if constexpr (requires { o->ShowPopupOk->Publish(r.text); }) {
            if (o->ShowPopupOk) o->ShowPopupOk->Publish(r.text);
          }
          break;
        case Reaction::Kind::Nothing:
          break;
      }
      if (r.kind != Reaction::Kind::Answer && onRefused) onRefused(answer);
    }
    // On the worker: the work, and no empty answer taken from a query nobody answers.
    Answer Run() {
      const uint64_t before = VelmorFW::EventDriven::UnownedQueryCalls();
      Answer answer = work();
      if (!answer && VelmorFW::EventDriven::UnownedQueryCalls() != before) throw NoOwner(operation);
      return answer;
    }
    void Failed(std::exception_ptr failure) {
      // A screen closed while its call ran has nobody to tell, and the queries its closing left
      // without an owner are no fault.
      std::shared_ptr<Out> o = Arrive();
      if (!o) return;
      const Str notice = FailureNotice(failure);
      if constexpr (requires { o->ShowPopupOk->Publish(notice); }) {
        if (!notice.IsNullOrEmpty() && o->ShowPopupOk) o->ShowPopupOk->Publish(notice);
      }
      if (onError) onError();
    }
  };
};

template <class Out, class Answer>
bool ServerCall::Start(const Ref<VMF_UIComponent>& screen, const std::string& operation, const Ref<Out>& out,
                       std::function<Answer()> work, VelmorFW::EventDriven::Delegate<void(Answer)> onAnswer,
                       VelmorFW::EventDriven::Delegate<void()> onError,
                       VelmorFW::EventDriven::Delegate<void(Answer)> onRefused) {
  using VelmorFW::EventDriven::Bind;
  using VelmorFW::EventDriven::Delegate;
  if (!screen || !out || !Claim(screen.Get(), operation)) return false;
  auto pending = std::make_shared<Pending<Out, Answer>>();
  pending->screen = screen.Shared();
  pending->key = screen.Get();
  pending->operation = operation;
  pending->out = out.Shared();
  pending->work = std::move(work);
  pending->onAnswer = std::move(onAnswer);
  pending->onError = std::move(onError);
  pending->onRefused = std::move(onRefused);
  if (out->ShowLoading) out->ShowLoading->Publish();
  Workers::Run(Delegate<Answer()>(Bind<&Pending<Out, Answer>::Run>(pending)))
      .Then(Delegate<void(const Answer&)>(Bind<&Pending<Out, Answer>::Answered>(pending)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&Pending<Out, Answer>::Failed>(pending)));
  return true;
}
