// The reward answers of the ad, tutorial, mail and claim calls: built from the granted rewards,
// which travel either as quantities (the client already knows the rewards) or, with battle
// chests, as the reward records themselves.
#include "config/gen/api.h"
#include "config/server/RewardQuantities.h"

using RewardList = List<Ref<::Korvane::ConfigData::Models::RewardItem>>;

Korvane::API::SharedData::Models::ResponseData::ClaimRewardsResponseData::ClaimRewardsResponseData(RewardList rewards,
                                                                                                   bool isBattleChest)
    : ClaimRewardsResponseData() {
  if (rewards.IsNull()) return;
  if (isBattleChest) {
    this->RewardItems = config_detail::SameRewards(rewards);
  } else {
    this->QuantityReward = config_detail::QuantitiesOf(rewards);
  }
}

Korvane::API::SharedData::Models::ResponseData::AdRewardFreeCrateResponseData::AdRewardFreeCrateResponseData(
    RewardList rewards, int32_t index)
    : AdRewardFreeCrateResponseData() {
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
  this->Index = index;
}
