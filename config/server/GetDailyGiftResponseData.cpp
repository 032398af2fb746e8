// The daily-gift answer that carries its rewards or only their quantities, and the gift calendar's day.
#include "config/gen/economy.h"
#include "config/gen/server.h"

// With battle chests the rewards themselves travel; otherwise only their quantities, in order.
Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetDailyGiftResponseData(
    int32_t current, int32_t max, bool claim, List<Ref<::Korvane::ConfigData::Models::RewardItem>> reward,
    int32_t index, int32_t reset, DateTime lastDate, bool haveBattleChest)
    : GetDailyGiftResponseData(current, max, claim) {
  this->Index = index;
  this->Reset = reset;
  this->LastDate = lastDate;
  if (reward.IsNull()) return;
  if (haveBattleChest) {
    this->RewardItems = NewList<Ref<::Korvane::ConfigData::Models::RewardItem>>();
    *this->RewardItems = *reward;
  } else {
    this->QuantityReward = NewList<int32_t>();
    for (const auto& item : *reward) this->QuantityReward->push_back(item->Quantity);
  }
}

// After four weeks the calendar repeats its third week.
int32_t Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetCurrent() const {
  return Current < 28 ? Current : Current % 7 + 14;
}

// The calendar day whose rewards the claim takes: after four weeks the third week repeats.
int32_t Korvane::API::SharedData::Models::RequestData::ClaimDailyGiftsRequestData::GetCurrent() const {
  return Day < 28 ? Day : Day % 7 + 14;
}
