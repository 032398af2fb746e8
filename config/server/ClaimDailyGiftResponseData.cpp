// The daily-gift claim and the chest and battle-chest answers, built from the granted rewards:
// the quantities travel, in reward order; the other members are stored as given.
#include "config/gen/api.h"
#include "config/server/RewardQuantities.h"

using RewardList = List<Ref<::Korvane::ConfigData::Models::RewardItem>>;

// Stores quantities only; RewardItems stays as the default constructor left it and is written by
// Convert alone.
Korvane::API::SharedData::Models::ResponseData::ClaimDailyGiftResponseData::ClaimDailyGiftResponseData(
    RewardList reward)
    : ClaimDailyGiftResponseData() {
  this->QuantityReward = config_detail::QuantitiesOf(reward);
}

// A reward not rolled yet (quantity 0) shows its least quantity.
void Korvane::API::SharedData::Models::ResponseData::ClaimDailyGiftResponseData::Convert(const RewardList& reward,
                                                                                         bool isBattleChest) {
  // A null list leaves the answer untouched, so whatever an earlier call stored survives.
  if (reward.IsNull()) return;
  // One call writes one of the two members and does not reset the other: converting the same
  // answer first as a battle chest and then as a plain reward leaves both filled.
  if (isBattleChest) {
    this->RewardItems = config_detail::SameRewards(reward);
  } else {
    // The extra true belongs to the least-quantity rule above; the constructors in this group call
    // QuantitiesOf without it.
    this->QuantityReward = config_detail::QuantitiesOf(reward, true);
  }
}

Korvane::API::SharedData::Models::ResponseData::OpenChestResponseData::OpenChestResponseData(RewardList rewards,
                                                                                             int32_t index, int32_t id)
    : OpenChestResponseData() {
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
  this->Index = index;
  this->Id = id;
}

// The main rewards are reduced to quantities, while the accessories stay full reward records.
Korvane::API::SharedData::Models::ResponseData::OpenBattleChestResponseData::OpenBattleChestResponseData(
    RewardList rewards, int32_t index, RewardList accessories, int32_t goldSpend)
    : OpenBattleChestResponseData() {
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
  this->Index = index;
  this->Accessories = accessories;
  this->GoldSpend = goldSpend;
}

// Takes the same values as the opening answer except the gold spent.
Korvane::API::SharedData::Models::ResponseData::BuyBattleChestResponseData::BuyBattleChestResponseData(
    RewardList rewards, int32_t index, RewardList accessories)
    : BuyBattleChestResponseData() {
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
  this->Index = index;
  this->Accessories = accessories;
}

// Matches the purchase answer in its first three values and adds the time, stored unconverted.
Korvane::API::SharedData::Models::ResponseData::ReduceTimeBattleChestResponseData::ReduceTimeBattleChestResponseData(
    RewardList rewards, int32_t index, RewardList accessories, DateTime gettime)
    : ReduceTimeBattleChestResponseData() {
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
  this->Index = index;
  this->Accessories = accessories;
  this->Gettime = gettime;
}
