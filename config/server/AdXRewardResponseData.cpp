/*
 * Default-constructs the answer, then sets its reward list from the argument.
 */
#include "config/gen/Records.h"

Korvane::API::SharedData::Models::ResponseData::AdXRewardResponseData::AdXRewardResponseData(List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards) : AdXRewardResponseData() {
  this->Rewards = rewards;
}
