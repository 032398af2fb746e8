/*
 * Fills the profile answer with fourteen values after the default constructor has run. Each
 * argument goes unchecked into the member of the same name. Many are int32_t and several stand
 * next to each other, so two swapped counters still compile; keep callers in the order declared
 * here.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetProfileResponseData::GetProfileResponseData(int32_t mostKill, int32_t timePlayed, int32_t highestBounty, List<Ref<::Korvane::ConfigData::Models::WeaponProfile>> weaponProfiles, DateTime lastTimePayment, int32_t paymentCount, int32_t timePlayedLastPayment, int32_t pVPWin, bool showAd, int32_t weaponEquipped, Map<int32_t, float> bestTimeEnd, int32_t mostKillR, int32_t highestRankPoint, DateTime lastActivity) : GetProfileResponseData() {
  this->MostKill = mostKill;
  this->TimePlayed = timePlayed;
  this->HighestBounty = highestBounty;
  this->WeaponProfiles = weaponProfiles;
  this->LastTimePayment = lastTimePayment;
  this->PaymentCount = paymentCount;
  this->TimePlayedLastPayment = timePlayedLastPayment;
  this->PVPWin = pVPWin;
  this->ShowAd = showAd;
  this->WeaponEquipped = weaponEquipped;
  this->BestTimeEnd = bestTimeEnd;
  this->MostKillR = mostKillR;
  this->HighestRankPoint = highestRankPoint;
  this->LastActivity = lastActivity;
}
