/*
 * Alternates two attacks at the car's stops and puts it out of action for a while when it
 * overloads. A stop starts the turret's aim, its completion starts StartAttack, and the attack
 * ends by asking for a new leg. Overload stops the car, halves its body armour and counts down as
 * a step in vehicleAction before the car drives on. The effect class can also start one, from an
 * electric hit or from rockets, and shows the countdown. Both classes write the same armorBody in
 * the kind's stats, working from the base value the mover keeps.
 */
#include "enemies/wheeled/HammerHeadMove.h"

#include <algorithm>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/vehicles/RotaBodyOnMap.h"

using VelmorFW::EventDriven::Bind;

using LauncherKit::SetShown;

void HammerHeadMove::OnEnable() {
  SetShown(GunMuzzle, false);
  VehicleMovementBase::OnEnable();
  numberOfAttacks = 0;
  numberOfRocketGet = 0;
  countTimeOverLoad = -1;
  Invoke("CheckParent", 0.3f);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->ReturnAllPartToBaseNow();
}

void HammerHeadMove::InitVehical() {
  VehicleMovementBase::InitVehical();
  const auto stats = botNet && botNet->state ? botNet->Kind() : nullptr;
  if (stats) {
    // The base is recorded once, while it is still zero. The overload and CheckHp overwrite
    // armorBody later, so reading it again could take a changed value for the base.
    if (stats->armorBody != 0 && baseAmorBody == 0) baseAmorBody = stats->armorBody;
    LauncherKit::TurretDelays(botNet, attackDelay, attackTime);
  }
  if (listening_) return;
  if (stats) botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&HammerHeadMove::OnIsTargetOfRocket>(this));
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->OnRotaDone.AddListener(Bind<&HammerHeadMove::OnRotaDone>(this));
  listening_ = true;
}

void HammerHeadMove::StopListening() {
  if (!listening_) return;
  if (botNet) botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&HammerHeadMove::OnIsTargetOfRocket>(this));
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->OnRotaDone.RemoveListener(Bind<&HammerHeadMove::OnRotaDone>(this));
  listening_ = false;
}

void HammerHeadMove::OnDisable() {
  VehicleMovementBase::OnDisable();
  StopListening();
}

void HammerHeadMove::OnIsTargetOfRocket(Ref<Transform>) { numberOfRocketGet += 1; }

void HammerHeadMove::OnBotStoped() {
  VehicleMovementBase::OnBotStoped();
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->RotaAllPartToTargetAndStop(target, 1, 1);
}

void HammerHeadMove::OnRotaDone() {
  // A coroutine needs an active object, so an aim that ends on a disabled car starts nothing.
  if (IsActiveAndEnabled()) attackCoroutine = StartCoroutine(StartAttack());
}

void HammerHeadMove::SetLaserShown(bool shown) {
  if (laserBeamSetting) laserBeamSetting->GetGameObject()->SetActive(shown);
}

Routine HammerHeadMove::StartAttack() {
  numberOfAttacks += 1;
  // Attacks 1 and 2 use the gun and attack 3 the laser. Attack 5 is a gun attack followed by an
  // overload, and attack 15 is a laser attack followed by one.
  if (numberOfAttacks % 3 == 0) {
    SetLaserShown(true);
    if (laserBeamSetting && target) laserBeamSetting->FireCharge(target->Position(), 1, 3, 1);
    // The hit comes 3.5 seconds after the charge begins, and a car that dies in between deals
    // none. The further 1.5 seconds hold the car at its stop, 5 in all.
    co_await WaitForSeconds(3.5f);
    if (!IsBotDead()) {
      StartShakeOnFire();
      TUtilities::ProcessBulletsHitNonRaycast(botNet, kLaserDamage, kLaserDamage);
    }
    co_await WaitForSeconds(1.5f);
  } else {
    // The stream waits before each hit: an attackTime of 2 with a delay of 0.5 gives four hits,
    // the last at 2 seconds. A death ends it early.
    SetShown(GunMuzzle, true);
    // A delay that is not positive would never end the stream: it gives a single hit.
    for (float t = 0; t < attackTime && !IsBotDead(); t += attackDelay) {
      co_await WaitForSeconds(attackDelay);
      if (!IsBotDead()) TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
      if (!(attackDelay > 0)) break;
    }
    SetShown(GunMuzzle, false);
  }
  // On every fifth attack the leg chosen here is stopped again by SetOverLoad, and StartOverload
  // asks for another when it ends.
  SetBotMoveToNewPos();
  if (numberOfAttacks % 5 == 0) {
    // The attack has ended: the overload's stop must not end this task from inside itself.
    attackCoroutine = Coroutine();
    SetOverLoad();
  }
}

void HammerHeadMove::SetBotMoveToNewPos() {
  if (IsBotDead()) return;
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->ReturnAllPartToBase();
  SetBotMove(nullptr);
}

// ---- overload

void HammerHeadMove::SetOverLoad() {
  if (IsBotDead()) return;
  StopVehical();
  // An aim under way would start an attack in the middle of the overload.
  if (rotaBotTurretOrGun) rotaBotTurretOrGun->StopRota();
  SetShown(GunMuzzle, false);
  SetLaserShown(false);
  // The value -1 means not yet begun, and tells StartOverload to do its one-time setup on its next
  // run.
  countTimeOverLoad = -1;
  vehicleAction.Add(Bind<&HammerHeadMove::StartOverload>(this));
}

void HammerHeadMove::StartOverload() {
  if (countTimeOverLoad == -1) {
    if (hammerHeadEffect) hammerHeadEffect->SetEffectIcon(true, 1);
    countTimeOverLoad = 0;
    EffectOnOverload(true);
    SetShown(smokeOnOverLoad, true);
  }
  countTimeOverLoad += Time::DeltaTime();
  // The icon drains as time passes: 2.5 seconds into an overload of 10 it is filled to 0.75. The
  // zero test avoids a division by zero.
  if (overloadTime != 0 && hammerHeadEffect)
    hammerHeadEffect->SetEffectIcon(true, (overloadTime - countTimeOverLoad) / overloadTime);
  if (!(countTimeOverLoad > overloadTime)) return;
  if (hammerHeadEffect) hammerHeadEffect->SetEffectIcon(false, 0);
  // The step has to leave the list here, or the reset to -1 below would begin a new overload on
  // the next run.
  vehicleAction.Remove(Bind<&HammerHeadMove::StartOverload>(this));
  countTimeOverLoad = -1;
  EffectOnOverload(false);
  SetShown(smokeOnOverLoad, false);
  SetBotMoveToNewPos();
}

void HammerHeadMove::EffectOnOverload(bool activeEffect) {
  const auto stats = botNet && botNet->state ? botNet->Kind() : nullptr;
  // A base of zero means no armour was recorded, so the stats are left alone. Otherwise a base of
  // 40 becomes 20 during the overload and 40 again after it.
  if (!stats || baseAmorBody == 0) return;
  stats->armorBody = activeEffect ? baseAmorBody / 2 : baseAmorBody;
}

void HammerHeadMove::OnDead(bool byGun) {
  VehicleMovementBase::OnDead(byGun);
  // Death can cut an attack or overload short before its own cleanup, so what they show is hidden
  // here.
  SetShown(GunMuzzle, false);
  SetShown(smokeOnOverLoad, false);
  SetLaserShown(false);
}

// ---- the effect

void HammerHeadEffect::SetEffectIcon(bool isShow, float fillVallue) {
  if (overLoadObj) overLoadObj->SetActive(isShow);
  if (overLoadFiller) overLoadFiller->SetFillAmount(fillVallue);
}

void HammerHeadEffect::OnGetEffect(int effectType, Ref<GameObject>) {
  if (static_cast<::EffectType>(effectType) != ::EffectType::Electricity) return;
  // Electricity overloads the car only while the laser's charge object is active; at other times
  // the hit has no effect here.
  if (!BotDead() && moveScript && laserBeamChargeObj && laserBeamChargeObj->ActiveSelf()) moveScript->SetOverLoad();
}

void HammerHeadEffect::CheckHp() {
  AirPlaneEffectBase::CheckHp();
  if (!botNet || !botNet->Kind() || !moveScript) return;
  const int base = moveScript->GetBaseAmor();
  // Armour is drawn anew around the base at each check. With a base of 3 and a spread of 5 the
  // draw can reach -2, which is raised to 0.
  botNet->Kind()->armorBody = std::max(0, BattleRandom::Source().Range(base - amorRandomValue, base + amorRandomValue));
  // The count is of rockets that targeted the car, whether or not they hit. Resetting it makes the
  // next overload of this sort need three more.
  if (moveScript->GetNumberOfRocketGet() >= 3 && currentDamage > WeaponIdWithDamage) {
    moveScript->SetOverLoad();
    moveScript->ResetNumberOfRocketGet();
  }
}

void HammerHeadEffect::MoveScriptDead(bool isByGun) {
  if (moveScript) moveScript->OnDead(isByGun);
}

void HammerHeadEffect::MoveScriptStopVehical() {
  if (moveScript) moveScript->StopVehical();
}
