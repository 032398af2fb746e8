// Achievement goals by medal: the first goal of the asked medal answers, 0 when none does.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

namespace {
const AchivementSettingValue* FindGoal(const Array<Ref<AchivementSettingValue>>& goals, Enums::MedalType medal) {
  for (const auto& goal : *goals)
    if (goal->MedalType == medal) return goal.Get();
  return nullptr;
}
}  // namespace

int32_t AchivementSetting::GetBotKill(Enums::MedalType medalType) const {
  const auto* goal = FindGoal(achivementsValue, medalType);
  return goal ? goal->TotalBotKill : 0;
}

float AchivementSetting::GetPoint(Enums::MedalType medalType) const {
  const auto* goal = FindGoal(achivementsValue, medalType);
  return goal ? goal->TotalPoint : 0.0f;
}

float AchivementSetting::GetTime(Enums::MedalType medalType) const {
  const auto* goal = FindGoal(achivementsValue, medalType);
  return goal ? goal->Time : 0.0f;
}

}  // namespace Korvane::ConfigData::Models
