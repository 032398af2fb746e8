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

}  // namespace Korvane::ConfigData::Models
