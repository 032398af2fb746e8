// Field constructor of BossInfo.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// The arguments run in the same order as the BossType values from Main to Uncanny. All seven are
// integers, so only position separates them.
BossInfo::BossInfo(int32_t boss, int32_t subBoss, int32_t bigBoss, int32_t occultBoss, int32_t assassinBoss,
                   int32_t specialBoss, int32_t uncannyBoss) {
  this->Boss = boss;
  this->SubBoss = subBoss;
  this->BigBoss = bigBoss;
  this->OccultBoss = occultBoss;
  this->AssassinBoss = assassinBoss;
  this->SpecialBoss = specialBoss;
  this->UncannyBoss = uncannyBoss;
}

}  // namespace Korvane::ConfigData::Models
