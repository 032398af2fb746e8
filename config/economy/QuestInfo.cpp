/*
 * Describes a quest by id, type, title and three int lists. The lists share one type: daily first,
 * then main, then unlocking quests.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

QuestInfo::QuestInfo(int32_t id, int32_t type, Str title, List<int32_t> dailyAttributes, List<int32_t> mainAttributes,
                     List<int32_t> unlockByOtherQuests)
    : Id(id),
      Type(type),
      Title(std::move(title)),
      DailyAttributes(std::move(dailyAttributes)),
      MainAttributes(std::move(mainAttributes)),
      UnlockByOtherQuests(std::move(unlockByOtherQuests)) {}

}  // namespace Korvane::ConfigData::Models
