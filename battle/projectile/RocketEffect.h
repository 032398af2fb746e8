#pragma once
// The table of the effects a player's bonus rocket can carry (electric, frozen, flame), looked up
// by the effect components of vehicles and aircraft: the icon, the damage over time and the speed
// factor while it lasts.
#include <vector>

#include "battle/projectile/Explosion.h"
#include "engine/ui/Graphic.h"

struct RocketEffectData {
  ::EffectType effectType = ::EffectType::None;
  Ref<UiSprite> spriteImage;
  Color spriteColor = Color::White();
  float DamageScale = 1;
  float effectiveTime = 0;
  int sustainDamage = 0;
  float bonusSpeed = 1;
};

class RocketEffect {
 public:
  std::vector<RocketEffectData> rocketEffectDatas;

  // The first record of the kind, else the first record; null for an empty table.
  const RocketEffectData* FindEffectData(int effectType) const;
  // The kind's DamageScale times the damage, truncated (the damage as it stands for an empty table).
  int SetDamageByEffect(int effectType, int damaNotScale) const;
};
