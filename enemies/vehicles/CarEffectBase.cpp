/*
 * Passes a car's death to its move script before the blast, and turns the effect types it handles
 * into visible steps on the body. An effect type without data is ignored.
 */
#include "enemies/vehicles/CarEffectBase.h"

Vector3 CarEffectBase::BodyPosition() const {
  if (rotaBody) return rotaBody->Position();
  return myTrans ? myTrans->Position() : Vector3::Zero();
}

void CarEffectBase::botDieByGun() {
  MoveScriptDead(true);
  HeliExplosion(BodyPosition());
}

void CarEffectBase::botDieByRocket() {
  MoveScriptDead(false);
  HeliExplosion(BodyPosition());
}

void CarEffectBase::OnGetEffect(int effectType, Ref<GameObject>) {
  if (!rocketEffectData) return;
  const RocketEffectData* d = rocketEffectData->FindEffectData(effectType);
  if (!d) return;
  switch (static_cast<::EffectType>(effectType)) {
    case ::EffectType::Flame:
      SustainOnStep(*d, kBurning);
      break;
    case ::EffectType::Frozen:
      SustainOnStep(*d, kFrozen);
      break;
    // Electricity alone also halts the vehicle; flame and frost only show their step here.
    case ::EffectType::Electricity:
      StartCoroutine(OnElectricityEffect(*d));
      SustainOnStep(*d, kElectric);
      break;
    default:
      break;
  }
}

// The data is taken by value because the routine still reads it after the caller has returned.
Routine CarEffectBase::OnElectricityEffect(RocketEffectData effectData) {
  MoveScriptStopVehical();
  co_await WaitForSeconds(effectData.effectiveTime);
  // A car that died during the wait is not set moving again.
  if (!BotDead()) MoveScriptRestartVehical();
}

void CarEffectBase::SetEffectIcon(bool isShow, const Ref<UiSprite>& iconImage, Color imageColor) {
  if (iconEffect) iconEffect->SetActive(isShow);
  if (imageEffect) {
    imageEffect->sprite = iconImage;
    imageEffect->color = imageColor;
  }
}
