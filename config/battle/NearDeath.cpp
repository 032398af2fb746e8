// Field constructor of NearDeath.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// The max percentage comes before the min, unlike FPSConfig, which takes min first. Neither is
// checked: passing 10 and then 40 stores a maximum below the minimum. The two counts at the end
// are likewise told apart by order only.
NearDeath::NearDeath(bool isOn, float timeActive, float maxPercentHPReduceDamageGet, float minPercentHPReduceDamageGet,
                     float percentHPSpawmHPBooster, int32_t numberHPBoosterSpawmAtTime,
                     int32_t numberTimesSpawmBooster) {
  this->IsOn = isOn;
  this->TimeActive = timeActive;
  this->MaxPercentHPReduceDamageGet = maxPercentHPReduceDamageGet;
  this->MinPercentHPReduceDamageGet = minPercentHPReduceDamageGet;
  this->PercentHPSpawmHPBooster = percentHPSpawmHPBooster;
  this->NumberHPBoosterSpawmAtTime = numberHPBoosterSpawmAtTime;
  this->NumberTimesSpawmBooster = numberTimesSpawmBooster;
}

}  // namespace Korvane::ConfigData::Models
