// Field constructor of HitRewardType.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// The two collections are not compared in length, so three damages with two rewards are stored as
// given.
HitRewardType::HitRewardType(Array<float> damages,
                             List<Ref<::Korvane::ConfigData::Models::RandomReward>> randomRewards) {
  this->Damages = std::move(damages);
  this->RandomRewards = std::move(randomRewards);
}

}  // namespace Korvane::ConfigData::Models
