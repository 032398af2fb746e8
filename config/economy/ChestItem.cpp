/*
 * Describes one chest by its id, type, lifetime, rewards and name.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// lifeTimeHour is a float, so fractions of an hour are kept.
ChestItem::ChestItem(int32_t id, ::Korvane::ConfigData::Enums::ChestType chestType, float lifeTimeHour,
                     Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> rewards, Str name)
    : Id(id), ChestType(chestType), LifeTimeHour(lifeTimeHour), Rewards(std::move(rewards)), Name(std::move(name)) {}

}  // namespace Korvane::ConfigData::Models
