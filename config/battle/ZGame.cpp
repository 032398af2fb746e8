// Field constructor of ZGame.
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

ZGame::ZGame(float viewAdsRewardRate, float useGoldRewardRate, int32_t useGoldRewardRequired) {
  // Parameters and members have identical names, so without this-> each line would assign the
  // parameter to itself.
  this->viewAdsRewardRate = viewAdsRewardRate;
  this->useGoldRewardRate = useGoldRewardRate;
  this->useGoldRewardRequired = useGoldRewardRequired;
}

}  // namespace Korvane::ConfigData::Models
