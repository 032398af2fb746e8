/*
 * Pairs an ad unit ID with its reward list, assigned after default construction.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::RequestData::AdXRewardRequestData::AdXRewardRequestData(Str adUnitID, List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards) : AdXRewardRequestData() {
  this->AdUnitID = adUnitID;
  this->Rewards = rewards;
}
