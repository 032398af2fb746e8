/*
 * Fills the combined effect of a skill: integer bonuses, float scales and three optional
 * sub-effects held by reference.
 */
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SkillEffect::SkillEffect(int32_t damageBonus, float damageScale, int32_t armorPiercing, float amountScale,
                         int32_t armorHead, int32_t armorBody, int32_t time, int32_t wallPiercing, int32_t healthBonus,
                         float thermalTime, float reloadTime, float firingRate, float inaccuracy,
                         Ref<::Korvane::ConfigData::Models::SkillSlow> skillSlow,
                         Ref<::Korvane::ConfigData::Models::SkillPoison> skillPoison,
                         Ref<::Korvane::ConfigData::Models::SkillExplosion> skillExplosion, int32_t ammoBonus,
                         int32_t zoomX) {
  // DamageBonus is an integer and DamageScale a float; they are stored side by side and not
  // combined here.
  this->DamageBonus = damageBonus;
  this->DamageScale = damageScale;
  this->ArmorPiercing = armorPiercing;
  this->AmountScale = amountScale;
  this->ArmorHead = armorHead;
  this->ArmorBody = armorBody;
  // An integer here, while SkillSlow keeps its own Time as a float.
  this->Time = time;
  this->WallPiercing = wallPiercing;
  this->HealthBonus = healthBonus;
  this->ThermalTime = thermalTime;
  this->ReloadTime = reloadTime;
  this->FiringRate = firingRate;
  this->Inaccuracy = inaccuracy;
  // A sub-effect passed as null stays null, so readers must allow for it.
  this->SkillSlow = std::move(skillSlow);
  this->SkillPoison = std::move(skillPoison);
  this->SkillExplosion = std::move(skillExplosion);
  // The last two integers come after the references in the argument list.
  this->AmmoBonus = ammoBonus;
  this->ZoomX = zoomX;
}

}  // namespace Korvane::ConfigData::Models
