// Field constructor of BattleMusic.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

BattleMusic::BattleMusic(bool enable, float startTime, float loopTime) {
  this->Enable = enable;
  this->StartTime = startTime;
  this->LoopTime = loopTime;
}

}  // namespace Korvane::ConfigData::Models
