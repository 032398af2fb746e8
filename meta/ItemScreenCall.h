#pragma once
// The two shapes every item detail screen shares.
//
// A server call: run on a worker with the screen's incoming set, its answer handed to the screen
// on the main loop only while the screen exists; the screen is told the call ended (its guard
// freed, the loading overlay hidden) whether it answered or failed.
//
// The reward ticket book: a screen asks for a rewarded video for itself and is paid once per
// video it asked for; a reward announced for another screen, or twice, pays nothing. The reward
// may be announced on the ad service's thread, so the screen takes what it is owed on its update.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"
#include "services/app/AdmobManager.h"
#include "ui/shell/RouterSets.h"

template <class Screen, class R>
struct ItemScreenCall {
  using A = SocketI_UIManager::RecordAnswer<R>;
  std::weak_ptr<VMF_UIComponent> screen;
  std::string operation;
  std::function<A()> work;
  std::function<void(Screen&, const A&)> answered;

  static std::shared_ptr<Screen> Alive(const std::weak_ptr<VMF_UIComponent>& s) {
    auto shown = std::static_pointer_cast<Screen>(s.lock());
    return shown && !shown->IsDestroyed() ? shown : nullptr;
  }
  A Run() { return work ? work() : A(); }
  void Answered(const A& a) {
    if (auto s = Alive(screen)) {
      s->CallEnded(operation);
      if (answered) answered(*s, a);
    }
  }
  void Failed(std::exception_ptr) {
    if (auto s = Alive(screen)) s->CallEnded(operation);
  }
};

template <class Screen, class R>
void StartItemScreenCall(const std::shared_ptr<ItemScreenCall<Screen, R>>& call) {
  using A = typename ItemScreenCall<Screen, R>::A;
  using VelmorFW::EventDriven::Bind;
  using VelmorFW::EventDriven::Delegate;
  Workers::Run(Delegate<A()>(Bind<&ItemScreenCall<Screen, R>::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&ItemScreenCall<Screen, R>::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&ItemScreenCall<Screen, R>::Failed>(call)));
}

// Builds and starts one call of `screen` named `operation`: `work` runs on the worker, `answered`
// on the main loop.
template <class Screen, class R>
void CallFor(Screen& screen, const std::string& operation, std::function<typename ItemScreenCall<Screen, R>::A()> work,
             std::function<void(Screen&, const typename ItemScreenCall<Screen, R>::A&)> answered) {
  auto call = std::make_shared<ItemScreenCall<Screen, R>>();
  call->screen = screen.template GetComponent<Screen>().Shared();
  call->operation = operation;
  call->work = std::move(work);
  call->answered = std::move(answered);
  StartItemScreenCall(call);
}

class RewardTicketBook {
 public:
  enum class Asked { Shown, Offline, NoVideo, NoManager };
  // The ad button of a screen: offline the network error, without a video and a free reward the
  // no-ads text (and a video is asked to load), else a video is shown for `owner`. The popups go
  // out through `popupOk`.
  template <class PopupOk>
  Asked AskFromButton(AdmobManager::RewardedVideoType kind, const void* owner, const PopupOk& popupOk);
  // Asks for a video of `kind` for `owner`; a reward paid before the ticket comes back (an
  // ad-free reward is paid at once) is owed as well.
  void Ask(AdmobManager& ads, AdmobManager::RewardedVideoType kind, const void* owner);
  // A reward was announced: owed once when it is `owner`'s and was asked for.
  void Rewarded(const AdmobManager::RewardTicket& ticket, const void* owner);
  // The rewards owed since the last call, taken on the main loop.
  int32_t TakeOwed();

 private:
  static Asked Check(AdmobManager* ads, AdmobManager::RewardedVideoType kind, Str& popup);

  std::mutex mutex_;
  std::set<uint64_t> asked_;
  int32_t owed_ = 0;
  bool askingNow_ = false, paidWhileAsking_ = false;
};

template <class PopupOk>
RewardTicketBook::Asked RewardTicketBook::AskFromButton(AdmobManager::RewardedVideoType kind, const void* owner,
                                                        const PopupOk& popupOk) {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  Str popup;
  const Asked asked = Check(ads.Get(), kind, popup);
  if (asked == Asked::Shown) Ask(*ads, kind, owner);
  if ((asked == Asked::Offline || asked == Asked::NoVideo) && popupOk) popupOk->Publish(popup);
  return asked;
}
