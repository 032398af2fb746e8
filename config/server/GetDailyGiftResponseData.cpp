#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetDailyGiftResponseData(int32_t current, int32_t max, bool claim) : GetDailyGiftResponseData() {
  this->Current = current;
  this->Max = max;
  this->Claim = claim;
}

Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetDailyGiftResponseData(int32_t current, int32_t max, bool claim, List<int32_t> quantityReward, int32_t index, int32_t reset) : GetDailyGiftResponseData() {
  this->Current = current;
  this->Max = max;
  this->Claim = claim;
  this->QuantityReward = quantityReward;
  this->Index = index;
  this->Reset = reset;
}

// With battle chests the rewards themselves travel; otherwise only their quantities, in order.
Korvane::API::SharedData::Models::ResponseData::GetDailyGiftResponseData::GetDailyGiftResponseData(
    int32_t current, int32_t max, bool claim, List<Ref<::Korvane::ConfigData::Models::RewardItem>> reward,
    int32_t index, int32_t reset, DateTime lastDate, bool haveBattleChest)
    : GetDailyGiftResponseData() {
  this->Current = current;
  this->Max = max;
  this->Claim = claim;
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
