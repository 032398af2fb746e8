/*
 * Fills an attack record; delay and radius are floats, while distance and damage are whole
 * numbers.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

AIAttackConfig::AIAttackConfig(int32_t amount, int32_t distance, float delay, float radius, int32_t damage)
    : Amount(amount), Distance(distance), Delay(delay), Radius(radius), Damage(damage) {}

}  // namespace Korvane::ConfigData::Models
