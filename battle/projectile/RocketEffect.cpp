/*
 * Finds an effect's record by scanning the table in order and scales damage with it; the returned
 * pointer holds only while the vector is unchanged.
 */
#include "battle/projectile/RocketEffect.h"

#include "base/Base.h"

const RocketEffectData* RocketEffect::FindEffectData(int effectType) const {
  for (const RocketEffectData& d : rocketEffectDatas)
    if (static_cast<int>(d.effectType) == effectType) return &d;
  return rocketEffectDatas.empty() ? nullptr : &rocketEffectDatas.front();
}

int RocketEffect::SetDamageByEffect(int effectType, int damaNotScale) const {
  const RocketEffectData* d = FindEffectData(effectType);
  // A scale of 1.5 on 25 gives 37.
  return d ? TruncToInt32(d->DamageScale * static_cast<float>(damaNotScale)) : damaNotScale;
}
