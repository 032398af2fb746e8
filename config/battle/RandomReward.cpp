// Weights of one reward table shifted by a caller-supplied amount.
#include <utility>

#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

namespace config_detail {
Array<float> ShiftedProbabilities(const ArrayOf<float>& probabilities, const Map<int32_t, float>& changeRate,
                                  int32_t maxChangeRate, int32_t amount);
}

// Unlike the table set, a single table without weights is a caller error.
Array<float> RandomReward::GetProbabilitiesByAmount(int32_t amount) const {
  return config_detail::ShiftedProbabilities(*Probabilities, ChangeRate, MaxChangeRate, amount);
}

RandomReward::RandomReward(List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewardItems, Array<float> probabilities,
                           Map<int32_t, float> changeRate, int32_t maxChangeRate) {
  this->RewardItems = std::move(rewardItems);
  this->Probabilities = std::move(probabilities);
  this->ChangeRate = std::move(changeRate);
  this->MaxChangeRate = maxChangeRate;
}

}  // namespace Korvane::ConfigData::Models
