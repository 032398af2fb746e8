/*
 * Gathers quest settings: change records, reward weapons, a PvP update switch and two show/hide
 * time pairs. In each pair the show time comes before the hide time, and both are int32.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

QuestConfig::QuestConfig(List<Ref<::Korvane::ConfigData::Models::ChangeQuestInfo>> changeQuestInfos,
                         int32_t timeShowQuest, int32_t timeHideQuest, bool updatePvpQuest,
                         List<int32_t> questInfoRewardWeapons, int32_t timeShowWarning, int32_t timeHideWarning)
    : ChangeQuestInfos(std::move(changeQuestInfos)),
      TimeShowQuest(timeShowQuest),
      TimeHideQuest(timeHideQuest),
      UpdatePvpQuest(updatePvpQuest),
      QuestInfoRewardWeapons(std::move(questInfoRewardWeapons)),
      TimeShowWarning(timeShowWarning),
      TimeHideWarning(timeHideWarning) {}

}  // namespace Korvane::ConfigData::Models
