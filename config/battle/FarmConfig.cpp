/*
 * Stores both limits unchanged; arguments in the wrong order still compile.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

FarmConfig::FarmConfig(int32_t limitPerDay, int32_t limitPerGame)
    : LimitPerDay(limitPerDay), LimitPerGame(limitPerGame) {}

}  // namespace Korvane::ConfigData::Models
