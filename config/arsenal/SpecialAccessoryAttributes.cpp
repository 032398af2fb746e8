/*
 * Fills the full stat record of a special accessory in one call, storing numbers as given and
 * moving in the ammo and carry records.
 */
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SpecialAccessoryAttributes::SpecialAccessoryAttributes(
    float perchingArmorPower, int32_t pVEDamage, float percentPVEDamage, int32_t firingRate, int32_t magazine,
    int32_t fireTimePerTurn, float reloadTime, float cooldownTime, float delayTime, float holdFireTime,
    float targetAngleX, float targetAngleY, float targetAngle, float fireRange, float maxVelocity, float affectArena,
    float spreadArena, Ref<::Korvane::ConfigData::Models::AmmoAttribute> ammoAttribute,
    Ref<::Korvane::ConfigData::Models::CarryAttribute> carryAttribute, int32_t activeMode, int32_t combatPoint) {
  this->PerchingArmorPower = perchingArmorPower;
  this->PVEDamage = pVEDamage;
  // Kept apart from the integer PVEDamage; neither is computed from the other.
  this->PercentPVEDamage = percentPVEDamage;
  this->FiringRate = firingRate;
  this->Magazine = magazine;
  this->FireTimePerTurn = fireTimePerTurn;
  // From here to SpreadArena the arguments are eleven floats in a row, so a swapped pair compiles
  // unnoticed.
  this->ReloadTime = reloadTime;
  this->CooldownTime = cooldownTime;
  this->DelayTime = delayTime;
  this->HoldFireTime = holdFireTime;
  this->TargetAngleX = targetAngleX;
  this->TargetAngleY = targetAngleY;
  this->TargetAngle = targetAngle;
  this->FireRange = fireRange;
  this->MaxVelocity = maxVelocity;
  this->AffectArena = affectArena;
  this->SpreadArena = spreadArena;
  // This field and the next have the same names as their parameters; without this-> the assignment
  // would hit the parameter and leave the field unset.
  this->ammoAttribute = std::move(ammoAttribute);
  this->carryAttribute = std::move(carryAttribute);
  this->ActiveMode = activeMode;
  this->CombatPoint = combatPoint;
}

}  // namespace Korvane::ConfigData::Models
