/*
 * Pairs a table of defence items, found by integer key, with the maxDefeat limit, copying both
 * unchecked.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

CombatDefenseConfig::CombatDefenseConfig(const Map<int32_t, Ref<Models::CombatDefenseItem>>& combatDefenseItems,
                                         int32_t maxDefeat)
    : CombatDefenseItems(combatDefenseItems), MaxDefeat(maxDefeat) {}

}  // namespace Korvane::ConfigData::Models
