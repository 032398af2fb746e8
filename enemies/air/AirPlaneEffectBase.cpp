/*
 * While enabled, listens to the bot's death, damage, health and effect events and answers them by
 * switching objects in deadSteps or starting timed coroutines. A health change goes to CheckHp,
 * which shows the smoke step and may start the burn-down. The damage event just stores its amount
 * in currentDamage; OnDead later compares that amount with WeaponIdWithDamage, so it has to arrive
 * before the death event to count. Rocket effects run in SetSustainDamage, which shows one step,
 * deals damage each second and then undoes its changes.
 */
#include "enemies/air/AirPlaneEffectBase.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "enemies/vehicles/RotaBodyOnMap.h"

using VelmorFW::EventDriven::Bind;

void AirPlaneEffectBase::Awake() { myTrans = GetTransform(); }

void AirPlaneEffectBase::OnEnable() {
  CheckInput();
  if (iconEffect) iconEffect->SetActive(false);
  myTrans = GetTransform();
  // Cleared so that a hit from an earlier life cannot decide how the next death looks.
  currentDamage = 0;
  if (botNet) {
    botNet->IsDead.AddListener(Bind<&AirPlaneEffectBase::OnDead>(this));
    botNet->DamageGet.AddListener(Bind<&AirPlaneEffectBase::GetCurrentDamageGet>(this));
    botNet->SocketO_HealthChanged.AddListener(Bind<&AirPlaneEffectBase::OnHealthChange>(this));
    botNet->SocketO_OnGetEffect.AddListener(Bind<&AirPlaneEffectBase::OnGetEffect>(this));
  }
  // Hiding the smoke step here also rearms CheckHp, which ignores health changes while that step
  // is shown.
  SetOnOneDeadStep(kIntact);
  StartCoroutine(StartInitiBot());
}

// Mirrors the subscriptions in OnEnable; without it a pooled machine would gain a second set of
// listeners when it is enabled again.
void AirPlaneEffectBase::OnDisable() {
  if (!botNet) return;
  botNet->IsDead.RemoveListener(Bind<&AirPlaneEffectBase::OnDead>(this));
  botNet->DamageGet.RemoveListener(Bind<&AirPlaneEffectBase::GetCurrentDamageGet>(this));
  botNet->SocketO_HealthChanged.RemoveListener(Bind<&AirPlaneEffectBase::OnHealthChange>(this));
  botNet->SocketO_OnGetEffect.RemoveListener(Bind<&AirPlaneEffectBase::OnGetEffect>(this));
}

Routine AirPlaneEffectBase::StartInitiBot() {
  co_await WaitForSeconds(0.1f);
  InitiBot();
}

void AirPlaneEffectBase::CheckInput() {
  TUtilities::CheckInput(botNet, GetGameObject(), "BotNetwork");
  TUtilities::CheckInput(explosionObject, "...........");
}

void AirPlaneEffectBase::OnHealthChange(int) { CheckHp(); }

void AirPlaneEffectBase::GetCurrentDamageGet(int damage) { currentDamage = damage; }

bool AirPlaneEffectBase::StepShown(int index) const {
  return index >= 0 && index < static_cast<int>(deadSteps.size()) && deadSteps[index] && deadSteps[index]->ActiveSelf();
}

void AirPlaneEffectBase::SetStep(int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(deadSteps.size()) && deadSteps[index]) deadSteps[index]->SetActive(shown);
}

// The smoke step doubles as a latch: once it is shown, later health changes return early and no
// second burn-down starts. lowHealthPercent is used as a fraction, so 0.3 of 1000 health triggers
// at 300 or less.
void AirPlaneEffectBase::CheckHp() {
  if (BotDead() || deadSteps.empty() || !deadSteps[kDamaged] || !botNet->Kind()) return;
  const auto& stats = *botNet->Kind();
  if (StepShown(kDamaged) || static_cast<float>(botNet->Health) > stats.lowHealthPercent * stats.health) return;
  SetStep(kDamaged, true);
  if (autoExplosion) StartCoroutine(TimeAutoExplosion());
}

// Spreads the low-health amount over the burning time, rounded up so the total is not short. With
// 0.3 of 1000 health and 7 seconds, 300 / 7 gives 43 a second, 301 in all.
Routine AirPlaneEffectBase::TimeAutoExplosion() {
  if (!botNet || !botNet->Kind()) co_return;
  const float health = static_cast<float>(botNet->Kind()->health);
  const float low = botNet->Kind()->lowHealthPercent;
  const float ticks = botNet->Kind()->timeToExplosion;
  // No burning time: the machine blows up at once instead of dividing by zero.
  const int perSecond = ticks > 0 ? TruncToInt32(std::ceil(low * health / ticks)) : 0;
  for (int i = 0; static_cast<float>(i) < ticks; ++i) {
    co_await WaitForSeconds(1);
    if (!BotDead()) botNet->BotTakeDamage(true, 1, perSecond, false);
  }
  // Health may have been above the planned total, so whatever survives the ticks is finished off
  // here.
  if (!BotDead()) BotAutoExplosion();
}

void AirPlaneEffectBase::BotAutoExplosion() {
  if (!botNet) return;
  // Staying 10 under the rocket threshold keeps a hit of this size on the gun side of OnDead. With
  // the default 250 each hit is 240, and 1000 health gives 1000 / 240 + 3 = 7 hits; the extra
  // three cover the remainder lost in the integer division.
  const int d = WeaponIdWithDamage - 10;
  if (d <= 0) return;
  const int hits = botNet->Health / d + 3;
  for (int i = 0; i < hits; ++i) botNet->BotTakeDamage(true, 1, d, false);
}

void AirPlaneEffectBase::OnDead(bool deadState) {
  if (!deadState) {
    SetOnOneDeadStep(kIntact);
    return;
  }
  // With the default threshold a last hit of 249 is a gun death and 250 a rocket death. The gun
  // branch adds smoke before the subclass acts, while the rocket branch runs the subclass first
  // and then leaves the wreck as the sole visible step.
  if (currentDamage < WeaponIdWithDamage) {
    SetStep(kDamaged, true);
    botDieByGun();
  } else {
    botDieByRocket();
    SetOnOneDeadStep(kWreck);
  }
  // A wreck stops following the ground.
  if (rotaBodyOnMapSc) rotaBodyOnMapSc->enableCheckMap = false;
}

// Unlike SetOnOneDeadStep, this shows all the damage steps together when dead is true and swaps
// them for the intact model when it is false.
void AirPlaneEffectBase::StartDeadStep(bool dead) {
  for (int i : {kDamaged, kWreck, kElectric, kFrozen, kBurning}) SetStep(i, dead);
  SetStep(kIntact, !dead);
}

void AirPlaneEffectBase::OnGetEffect(int effectType, Ref<GameObject>) {
  if (!rocketEffectData) return;
  // A table without entries has no look or burn to give, but the electric kill needs none.
  const RocketEffectData* d = rocketEffectData->FindEffectData(effectType);
  int step = -1;
  switch (static_cast<::EffectType>(effectType)) {
    case ::EffectType::Flame:
      step = kBurning;
      break;
    case ::EffectType::Frozen:
      step = kFrozen;
      break;
    case ::EffectType::Electricity:
      // Electricity works from half health down: at a full value of 800, a machine with 401 left
      // is unaffected and one with 400 is hit.
      if (!botNet || !botNet->Kind() || static_cast<float>(botNet->Kind()->health) * 0.5f < botNet->Health) return;
      if (!botNet->Dead) {
        // Health is cut to 10 first so that the following hit of 100 exceeds what is left.
        botNet->Health = 10;
        botNet->BotTakeDamage(true, 1, 100, false);
      }
      step = kElectric;
      break;
    default:
      return;
  }
  if (d) SustainOnStep(*d, step);
}

void AirPlaneEffectBase::SustainOnStep(const RocketEffectData& effectData, int stepIndex) {
  if (stepIndex < static_cast<int>(deadSteps.size()))
    StartCoroutine(SetSustainDamage(effectData, deadSteps[stepIndex]));
}

// The effect data is taken by value because the coroutine goes on after the caller's reference may
// have ended.
Routine AirPlaneEffectBase::SetSustainDamage(RocketEffectData effectData, Ref<GameObject> effectObject) {
  if (effectObject) effectObject->SetActive(true);
  if (iconEffect) iconEffect->SetActive(true);
  if (imageEffect) {
    imageEffect->sprite = effectData.spriteImage;
    imageEffect->color = effectData.spriteColor;
  }
  if (carMoveBase) carMoveBase->bonusMoveSpeed = effectData.bonusSpeed;
  for (int i = 0; static_cast<float>(i) < effectData.effectiveTime; ++i) {
    co_await WaitForSeconds(1);
    // Leaving the loop, not the coroutine, lets the speed, step and icon below be restored after a
    // death too.
    if (BotDead()) break;
    if (effectData.sustainDamage > 0) botNet->BotTakeDamage(true, 1, effectData.sustainDamage, false);
  }
  if (carMoveBase) carMoveBase->bonusMoveSpeed = 1;
  if (effectObject) effectObject->SetActive(false);
  if (iconEffect) iconEffect->SetActive(false);
}

void AirPlaneEffectBase::HeliExplosion() { HeliExplosion(myTrans ? myTrans->Position() : Vector3::Zero()); }

void AirPlaneEffectBase::HeliExplosion(Vector3 explosionPos) {
  HeliExplosionNoDamage();
  if (moveAudioSource) moveAudioSource->SetEnabled(false);
  TUtilities::SpawmExplosion(explosionObject, botNet, explosionPos, 0, true, false, 1, 0, 1);
  if (iconEffect) iconEffect->SetActive(false);
}

void AirPlaneEffectBase::HeliExplosionNoDamage() {
  if (muzzle) muzzle->SetActive(false);
  SetOnOneDeadStep(kWreck);
}

// An index outside the list matches no step and so hides them all.
void AirPlaneEffectBase::SetOnOneDeadStep(int onStepIndex) {
  for (int i = 0; i < static_cast<int>(deadSteps.size()); ++i) SetStep(i, i == onStepIndex);
}
