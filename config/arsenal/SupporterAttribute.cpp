/*
 * Fills the stats of a supporter, with the bot list and the ammo record moved in last.
 */
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SupporterAttribute::SupporterAttribute(int32_t quantity, int32_t amount, float healthRegen, float time,
                                       int32_t cooldown, int32_t hP, int32_t damage, int32_t range,
                                       List<Ref<::Korvane::ConfigData::Models::BotSpawnConfig>> botStatConfig,
                                       Ref<::Korvane::ConfigData::Models::AmmoAttribute> ammoAttribute) {
  this->Quantity = quantity;
  this->Amount = amount;
  this->HealthRegen = healthRegen;
  this->Time = time;
  // Cooldown is an integer, while Time just before it is a float.
  this->Cooldown = cooldown;
  this->HP = hP;
  // Damage comes before Range here; the SupporterMaximumStats constructor takes range first and
  // damage last.
  this->Damage = damage;
  this->Range = range;
  this->BotStatConfig = std::move(botStatConfig);
  this->AmmoAttribute = std::move(ammoAttribute);
}

}  // namespace Korvane::ConfigData::Models
