/*
 * Describes one battle chest: its type, lifetime, prices, rewards and display data. The
 * constructor moves the containers and strings in and validates nothing.
 */
#include "config/gen/battle_maps.h"
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// rewards and stepUIRewards share one map type but stand apart, eighth from each other's end of
// the list, so check both positions when editing a call. goldPrice comes before cashPrice, and
// both follow cashTimeLimit.
BattleChestItem::BattleChestItem(int32_t id, ::Korvane::ConfigData::Enums::ChestType chestType, float lifeTimeHour,
                                 int32_t cashTimeLimit, int32_t goldPrice, int32_t cashPrice,
                                 Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> rewards,
                                 Ref<::Korvane::ConfigData::Models::RandomRewardType> accessoryRewards,
                                 List<Ref<::Korvane::ConfigData::Models::RewardItem>> uIRewards, Str name, Str model,
                                 Str productID,
                                 Map<int32_t, List<Ref<::Korvane::ConfigData::Models::RewardItem>>> stepUIRewards)
    : Id(id),
      ChestType(chestType),
      LifeTimeHour(lifeTimeHour),
      CashTimeLimit(cashTimeLimit),
      GoldPrice(goldPrice),
      CashPrice(cashPrice),
      Rewards(std::move(rewards)),
      AccessoryRewards(std::move(accessoryRewards)),
      UIRewards(std::move(uIRewards)),
      Name(std::move(name)),
      Model(std::move(model)),
      ProductID(std::move(productID)),
      StepUIRewards(std::move(stepUIRewards)) {}

}  // namespace Korvane::ConfigData::Models
