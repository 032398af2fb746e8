// Weights of reward tables shifted by a caller-supplied amount.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

namespace config_detail {

// Shared by the two reward records: a new array of the weights, each position with a
// change-rate entry moved by rate x (amount mod period). The remainder has the sign of amount.
Array<float> ShiftedProbabilities(const ArrayOf<float>& probabilities, const Map<int32_t, float>& changeRate,
                                  int32_t maxChangeRate, int32_t amount) {
  float shift = 0.0f;
  if (maxChangeRate != 0) {
    // -1 divides everything evenly; asking the hardware would trap on the smallest int32.
    int32_t rem = maxChangeRate == -1 ? 0 : amount % maxChangeRate;
    shift = static_cast<float>(rem);
  }
  auto result = NewArray<float>();
  result->reserve(probabilities.size());
  for (size_t i = 0; i < probabilities.size(); ++i) {
    float w = probabilities[i];
    if (!changeRate.IsNull() && i <= static_cast<size_t>(INT32_MAX)) {
      if (const float* rate = changeRate->Find(static_cast<int32_t>(i))) {
        float step = shift * *rate;
        w = w + step;
      }
    }
    result->push_back(w);
  }
  return result;
}

}  // namespace config_detail

Array<float> RandomRewardType::GetProbabilitiesByAmount(int32_t amount) const {
  if (Probabilities.IsNull()) return nullptr;
  return config_detail::ShiftedProbabilities(*Probabilities, ChangeRate, MaxChangeRate, amount);
}

}  // namespace Korvane::ConfigData::Models
