// Field constructor of AchivementSettingValue.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// AchivementSetting answers from the first goal whose medal matches, so a second record with the
// same medalType in its array is never read.
AchivementSettingValue::AchivementSettingValue(::Korvane::ConfigData::Enums::MedalType medalType, int32_t totalBotKill,
                                               float totalPoint, float time) {
  this->MedalType = medalType;
  this->TotalBotKill = totalBotKill;
  this->TotalPoint = totalPoint;
  this->Time = time;
}

}  // namespace Korvane::ConfigData::Models
