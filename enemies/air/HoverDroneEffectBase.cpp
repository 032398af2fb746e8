/*
 * Every effect that passes the first test shows the icon, and electricity goes on to the electric
 * step and a killing hit.
 */
#include "enemies/air/HoverDroneEffectBase.h"

#include "battle/projectile/Explosion.h"

void HoverDroneEffectBase::OnGetEffect(int effectType, Ref<GameObject>) {
  const bool electric = effectType == static_cast<int>(::EffectType::Electricity);
  if (!electric && !IconForEveryEffect()) return;
  if (iconEffect) iconEffect->SetActive(true);
  if (!electric) return;
  if (deadSteps.size() > kElectric) SetStep(kElectric, true);
  if (botNet && !botNet->Dead) {
    // Health is cut to 10 so that the 100 damage is enough.
    botNet->Health = 10;
    botNet->BotTakeDamage(true, 1, 100, false);
  }
}

void HoverDroneEffectBase::InitiBot() {
  if (floatBody) floatBody->SetEnabled(true);
}

void HoverDroneEffectBase::StopBobbing() {
  if (floatBody) floatBody->SetEnabled(false);
}
