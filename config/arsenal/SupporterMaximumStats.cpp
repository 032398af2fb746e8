/*
 * Fills the upper limits for supporter stats, all as integers.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SupporterMaximumStats::SupporterMaximumStats(int32_t maxQuantity, int32_t maxAmount, int32_t maxHealthRegen,
                                             int32_t maxTime, int32_t maxCooldown, int32_t maxHP, int32_t maxRange,
                                             int32_t maxRocket, int32_t maxDamage) {
  this->MaxQuantity = maxQuantity;
  this->MaxAmount = maxAmount;
  // SupporterAttribute keeps HealthRegen and Time as floats, so fractional limits for them are cut
  // here: 1.5 becomes 1.
  this->MaxHealthRegen = maxHealthRegen;
  this->MaxTime = maxTime;
  this->MaxCooldown = maxCooldown;
  this->MaxHP = maxHP;
  this->MaxRange = maxRange;
  this->MaxRocket = maxRocket;
  this->MaxDamage = maxDamage;
}

}  // namespace Korvane::ConfigData::Models
