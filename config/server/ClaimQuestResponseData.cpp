// The quest and invite-cycle claim answers: quantities from a reward list, on construction or
// on an existing answer; the big quest's claim also keeps copies of the rewards.
#include "config/gen/api.h"
#include "config/server/RewardQuantities.h"

using ::Korvane::ConfigData::Models::RewardItem;
using RewardList = List<Ref<RewardItem>>;

Korvane::API::SharedData::Models::ResponseData::ClaimQuestResponseData::ClaimQuestResponseData(RewardList rewards)
    : ClaimQuestResponseData() {
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
}

// Lets an answer that already exists take its quantities later; each call replaces the former
// ones.
void Korvane::API::SharedData::Models::ResponseData::ClaimQuestResponseData::Convert(const RewardList& rewards) {
  if (rewards.IsNull()) return;
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
}

void Korvane::API::SharedData::Models::ResponseData::ClaimQuestResponseData::ConvertBigQuest(
    const RewardList& rewards) {
  // Returning before either member is written keeps QuantityReward and Rewards in step: both
  // change or neither does.
  if (rewards.IsNull()) return;
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
  auto copies = NewList<Ref<RewardItem>>();
  copies->reserve(rewards->size());
  // Each entry becomes a new RewardItem in the same order, so position i in Rewards matches
  // position i of the list passed in.
  for (const auto& item : *rewards) copies->push_back(New<RewardItem>(item));
  this->Rewards = copies;
}

Korvane::API::SharedData::Models::ResponseData::ClaimInviteCycleResponseData::ClaimInviteCycleResponseData(
    RewardList rewards)
    : ClaimInviteCycleResponseData() {
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
}

// Follows the quest claim's null rule: no list means the quantities already stored stay.
void Korvane::API::SharedData::Models::ResponseData::ClaimInviteCycleResponseData::Convert(const RewardList& rewards) {
  if (rewards.IsNull()) return;
  this->QuantityReward = config_detail::QuantitiesOf(rewards);
}
