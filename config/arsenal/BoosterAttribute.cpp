/*
 * Fills the effect values of a booster in one call, storing plain numbers as given and moving in
 * the bot list and the ammo record.
 */
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

#include <utility>

namespace Korvane::ConfigData::Models {

BoosterAttribute::BoosterAttribute(float duration, float affectValue, float healthRegen, float time, int32_t cooldown,
                                   int32_t castTime, float damageScale,
                                   List<Ref<::Korvane::ConfigData::Models::BotSpawnConfig>> botStatConfig,
                                   Ref<::Korvane::ConfigData::Models::AmmoAttribute> ammoAttribute) {
  this->Duration = duration;
  this->AffectValue = affectValue;
  this->HealthRegen = healthRegen;
  this->Time = time;
  // Cooldown and CastTime are whole numbers, unlike Duration and Time, so a fraction is cut: 2.5
  // becomes 2.
  this->Cooldown = cooldown;
  this->CastTime = castTime;
  this->DamageScale = damageScale;
  this->BotStatConfig = std::move(botStatConfig);
  this->AmmoAttribute = std::move(ammoAttribute);
}

}  // namespace Korvane::ConfigData::Models
