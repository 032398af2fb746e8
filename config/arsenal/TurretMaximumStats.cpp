/*
 * Stores three integer limits for turret stats; swapped arguments compile because the types match.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

TurretMaximumStats::TurretMaximumStats(int32_t maxReduce, int32_t maxReliability, int32_t maxHealth) {
  this->MaxReduce = maxReduce;
  this->MaxReliability = maxReliability;
  this->MaxHealth = maxHealth;
}

}  // namespace Korvane::ConfigData::Models
