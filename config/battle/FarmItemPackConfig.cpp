/*
 * Builds a pack entry either with all six values or with level and amount alone.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

FarmItemPackConfig::FarmItemPackConfig(int32_t botLevel, int32_t amount, float itemFlySpeed, float itemLifetime,
                                       float dropRateBase, float dropRateStep)
    : BotLevel(botLevel),
      Amount(amount),
      ItemFlySpeed(itemFlySpeed),
      ItemLifetime(itemLifetime),
      DropRateBase(dropRateBase),
      DropRateStep(dropRateStep) {}

// The four float fields get no value here, just whatever default the class declares.
FarmItemPackConfig::FarmItemPackConfig(int32_t botLevel, int32_t amount) : BotLevel(botLevel), Amount(amount) {}

}  // namespace Korvane::ConfigData::Models
