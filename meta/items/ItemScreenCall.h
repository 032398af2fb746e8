#pragma once
// The two shapes every item detail screen shares.
//
// A server call: one OwnedCall of the screen under the operation's name.
//
// The reward ticket book: a screen asks for a rewarded video for itself and is paid once per
// video it asked for; a reward announced for another screen, or twice, pays nothing. The reward
// may be announced on the ad service's thread, so the screen takes what it is owed on its update.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "framework/VMF_Component.h"
#include "meta/preview/OwnedCall.h"
#include "services/app/AdmobManager.h"

// Builds and starts one call of `screen` named `operation`: `work` runs on the worker, `answered`
// on the main loop.
template <class Screen, class R>
void CallFor(Screen& screen, const std::string& operation, std::function<typename OwnedCall<Screen, R>::A()> work,
             std::function<void(Screen&, const typename OwnedCall<Screen, R>::A&)> answered) {
  StartOwnedCall<Screen, R>(screen.template GetComponent<Screen>().Shared(), operation, std::move(work),
                            std::move(answered));
}

// A call whose answer's code goes to the screen's Answered under the call's operation.
template <class Screen, class R>
void CallAnswered(Screen& screen, const std::string& operation,
                  std::function<typename OwnedCall<Screen, R>::A()> work) {
  CallFor<Screen, R>(screen, operation, std::move(work),
                     [operation](Screen& s, const typename OwnedCall<Screen, R>::A& a) {
                       if (a) s.Answered(operation, a->ReturnCode);
                     });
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
