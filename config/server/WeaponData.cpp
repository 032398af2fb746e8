/*
 * Fills the saved state of one weapon; scopeLevel comes before level, and both are int32_t, so a
 * swap compiles.
 */
#include "config/gen/Records.h"

Korvane::ConfigData::Models::WeaponData::WeaponData(int32_t weaponId, List<int32_t> accessoryLevel, Map<int32_t, int32_t> ammoAmount, int32_t scopeLevel, int32_t level) : WeaponData() {
  this->WeaponId = weaponId;
  this->AccessoryLevel = accessoryLevel;
  this->AmmoAmount = ammoAmount;
  this->ScopeLevel = scopeLevel;
  this->Level = level;
}
