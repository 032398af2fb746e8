/*
 * Keeps count of the rewarded videos a screen is owed, from the button press to the payout. Check
 * picks the outcome of a press, Ask files the ticket, Rewarded turns a filed ticket into one owed
 * reward, and TakeOwed hands over the count and zeroes it. One mutex guards this state.
 */
#include "meta/items/ItemScreenCall.h"

#include <utility>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "ui/texts/PopupContent.h"

RewardTicketBook::Asked RewardTicketBook::Check(AdmobManager* ads, AdmobManager::RewardedVideoType kind, Str& popup) {
  if (ConfigDataHelper::NoInternet()) {
    popup = PopupContent::code_PopupContent_NetworkError_new();
    return Asked::Offline;
  }
  if (!ads) return Asked::NoManager;
  if (!ads->RewardVideoIsLoaded() && Config::FreeAdRemain < 1) {
    popup = PopupContent::NoAds();
    ads->RequestRewardedVideo(kind);
    return Asked::NoVideo;
  }
  return Asked::Shown;
}

void RewardTicketBook::Ask(AdmobManager& ads, AdmobManager::RewardedVideoType kind, const void* owner) {
  {
    std::lock_guard lock(mutex_);
    askingNow_ = true;
  }
  // Called without the lock: a reward paid during this call enters Rewarded, which takes the same
  // non-recursive mutex.
  const AdmobManager::RewardTicket ticket = ads.ShowRewardVideoFor(kind, owner);
  std::lock_guard lock(mutex_);
  askingNow_ = false;
  if (paidWhileAsking_) {
    paidWhileAsking_ = false;
    return;
  }
  asked_.insert(ticket.id);
}

void RewardTicketBook::Rewarded(const AdmobManager::RewardTicket& ticket, const void* owner) {
  if (!ticket.IsFor(owner)) return;
  std::lock_guard lock(mutex_);
  if (askingNow_) {
    paidWhileAsking_ = true;
  } else if (asked_.erase(ticket.id) == 0) {
    return;
  }
  ++owed_;
}

int32_t RewardTicketBook::TakeOwed() {
  int32_t owed = 0;
  std::lock_guard lock(mutex_);
  std::swap(owed, owed_);
  return owed;
}
