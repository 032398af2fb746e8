/*
 * Drives the rocket car through small steps that add and remove themselves in vehicleAction, with
 * coroutines for whatever has to wait. A stop passes control along RotaTurretToTarget,
 * OnRocketLanch, CheckAttack, StartAttack and SetBotMoveToNewPos. Beside that chain AutoRecover
 * ticks once a second, and a health event that finds exactly 1 left starts the knock-out in
 * OnRecoverTime. OnRecover is the state shared with the group, which reads it to tell who is down,
 * so it has to change before the group is asked or told anything.
 */
#include "enemies/wheeled/PanhardAML90Move.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/HealthBarBoss.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/VehicleGroupKit.h"
#include "enemies/wheeled/PanhardAMLGroup.h"
#include "engine/tween/Tween.h"

using LauncherKit::SetShown;
using VelmorFW::EventDriven::Bind;

namespace {
// A curve without keys gives 0, which ends the recoil on its first step.
float LastKeyTime(const AnimationCurve& curve) { return curve.Length() > 0 ? curve[curve.Length() - 1].time : 0; }
}  // namespace

// ---- life

void PanhardAML90Move::OnEnable() {
  CarMoveBase::OnEnable();
  // Cleared on every enable, so that a car enabled again carries over no knock-out, rocket count
  // or half-finished turret turn.
  OnRecover = false;
  numberOfRocketGet = timeToGetRocket = countTimeShowRecoverEffect = 0;
  turnTurretDone = turnRocketLanchDone = false;
  rotaCountTime = 0;
  countTimeOverLoad = -1;
  for (const Ref<Transform>& part : {rotaTurret, rotaRocketLanch})
    if (part) part->SetLocalRotation(Quaternion::Identity());
  SetShown(recoverSmokeEffect, false);
  Invoke("CheckParent", 0.3f);
  SetEffectBonus(false);
}

void PanhardAML90Move::InitVehical() {
  CarMoveBase::InitVehical();
  if (botNet && botNet->state && botNet->Kind()) {
    Listen(true);
    HpOfLive = botNet->Kind()->health;
  }
  // Rounded up: 1000 full health gives a budget of 400, which is 40 ticks of 10.
  totalHpRecover = static_cast<int>(std::ceil(kRecoverBudget * static_cast<float>(HpOfLive)));
  StartCoroutine(AutoRecover());
}

void PanhardAML90Move::OnDisable() {
  CarMoveBase::OnDisable();
  Listen(false);
}

void PanhardAML90Move::Listen(bool on) {
  // The flag keeps a second call from subscribing twice; each rocket would then count double and
  // the repair would pause too early.
  if (!botNet || listening_ == on) return;
  if (on) {
    botNet->SocketO_OnIsTargetOfRocket.AddListener(Bind<&PanhardAML90Move::OnIsTargetOfRocket>(this));
    botNet->SocketO_HealthChanged.AddListener(Bind<&PanhardAML90Move::GetCurrentDamageGet>(this));
  } else {
    botNet->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&PanhardAML90Move::OnIsTargetOfRocket>(this));
    botNet->SocketO_HealthChanged.RemoveListener(Bind<&PanhardAML90Move::GetCurrentDamageGet>(this));
  }
  listening_ = on;
}

void PanhardAML90Move::OnDead(bool byGun) {
  CarMoveBase::OnDead(byGun);
  if (botNet && botNet->healthBarBoss) botNet->healthBarBoss->ShowHealBar(false);
  SetEffectBonus(false);
  SetShown(iconRecover, false);
  SetShown(StepRecover, false);
}

void PanhardAML90Move::SetWheelRota() { LauncherKit::SpinWheels({BackWheel, wheelLeftRotaX, wheelRightRotaX}, 10); }

void PanhardAML90Move::SetEffectBonus(bool setValue) {
  for (const Ref<GameObject>& effect : BonusDamageEffect) SetShown(effect, setValue);
}

// ---- self-repair

void PanhardAML90Move::OnIsTargetOfRocket(Ref<Transform>) { numberOfRocketGet += 1; }

void PanhardAML90Move::ShowRecoverEffect(int& CountTime) {
  CountTime += 1;
  if (CountTime % 3 == 0) SetShown(recoverEffect, true);
  countTimeShowRecoverEffect += 1;
  // This counter wraps to 0 by itself, while CountTime runs on and is tested modulo 3.
  if (countTimeShowRecoverEffect >= 3) {
    countTimeShowRecoverEffect = 0;
    SetShown(recoveryEffect, true);
  }
}

Routine PanhardAML90Move::AutoRecover() {
  int ticks = 0;
  for (;;) {
    co_await WaitForSeconds(1);
    if (!botNet) co_return;
    // Rockets that arrive during the pause do not lengthen it: timeToGetRocket counts on to
    // kPauseTicks, then both counters return to 0 and repair resumes on the following tick.
    if (numberOfRocketGet < kRocketsBeforePause) {
      const int missing = HpOfLive - botNet->Health;
      if (missing > 0) {
        ShowRecoverEffect(ticks);
        const bool bonus = PanhardAMLGroup && PanhardAMLGroup->GetBonusRecoverBassic();
        const float rate = bonus ? kBonusRecoverRate : kRecoverRate;
        const int share = static_cast<int>(std::ceil(rate * static_cast<float>(HpOfLive)));
        // The smallest of the three wins, so health never passes the full value and the budget
        // never goes below 0. With 1000 full health, 4 missing and 400 left, the tick heals 4, not
        // 10.
        const int heal = std::min({missing, share, totalHpRecover});
        totalHpRecover -= heal;
        // Written straight into the hub: the repair is no hit.
        botNet->Health += heal;
        if (PanhardAMLGroup) PanhardAMLGroup->OnHealthChange(botNet->Health);
      }
    } else if (++timeToGetRocket >= kPauseTicks) {
      numberOfRocketGet = timeToGetRocket = 0;
    }
    // A spent budget ends the coroutine, so a car that later returns from a knock-out repairs no
    // further.
    if (IsBotDead() || totalHpRecover < 1) co_return;
  }
}

// ---- knock-out

void PanhardAML90Move::GetCurrentDamageGet(int) {
  // Reads the hub's health and ignores the argument. OnRecover stops further events at 1 health
  // from starting a second knock-out.
  if (!botNet || botNet->Health != 1 || OnRecover) return;
  if (!PanhardAMLGroup) {
    VehicleGroupKit::KillByForce(botNet);
    return;
  }
  // Set before the two calls below, since both lead to group methods that read it.
  OnRecover = true;
  StartCoroutine(OnRecoverTime());
  PanhardAMLGroup->OnAChilRecover(GetComponent<PanhardAML90Move>());
}

Routine PanhardAML90Move::OnRecoverTime() {
  int t = 0;
  if (botNet->healthBarBoss) botNet->healthBarBoss->ShowHealBar(false);
  const Vector3 blastAt = (rotaTurret ? rotaTurret->Position() : myTrans->Position()) - Vector3{0, 2, 0};
  TUtilities::SpawmExplosion(ExplosionEffect, 0, 0, blastAt, false, TUtilities::ShooterId(botNet), false, 50, 20, 1);
  SetShown(recoverSmokeEffect, true);
  SetShown(iconRecover, true);
  if (iconRecoverProgress) iconRecoverProgress->SetFillAmount(0);
  SetShown(StepRecover, true);
  if (RecoverGunRota && rotaTurret) {
    const Vector3 own = RecoverGunRota->LocalEulerAngles();
    // The wreck's gun takes over only the turret's yaw, keeping its own pitch and roll, so it
    // points the way the turret did.
    RecoverGunRota->SetLocalRotation(Quaternion::Euler(own.x, rotaTurret->LocalEulerAngles().y, own.z));
  }
  SetShown(EffectFire, false);
  // A recoil under way may have left this part below rotaFireChil; it goes back under the body
  // first so that it is hidden with it.
  if (rotaStopBody && Vehicalbody) rotaStopBody->SetParent(Vehicalbody->GetTransform(), true);
  turnTurretDone = turnRocketLanchDone = false;
  countTime = 0;
  SetShown(Vehicalbody, false);
  StopCoroutine(AttackCoroutine);
  // Drops the pending steps, RoraOnFire among them, which would otherwise take rotaStopBody away
  // from the body again.
  vehicleAction.Clear();
  botNet->totalDamageScale = 0;
  if (!PanhardAMLGroup) co_return;
  for (;;) {
    if (iconRecoverProgress)
      iconRecoverProgress->SetFillAmount(static_cast<float>(t) / static_cast<float>(timeRecover));
    // Asked before the time is checked, so a car whose wait is over still dies if no other is up.
    // The call is more than a query: it kills the group when it finds every car down.
    const bool anotherUp = PanhardAMLGroup->GetRecover();
    if (!anotherUp) {
      // Every car of the group is down: the group has died of it, and so does this car.
      SetEffectBonus(false);
      VehicleGroupKit::KillByForce(botNet);
      co_return;
    }
    // With timeRecover at 15 the loop waits 15 times, and the pass with t = 15 fills the icon
    // completely before leaving.
    if (t >= timeRecover) break;
    t += 1;
    co_await WaitForSeconds(1);
  }
  if (botNet->healthBarBoss) botNet->healthBarBoss->ShowHealBar(true);
  // Replaces the health outright, whatever it was while down: 0.5 of 1000 gives 500.
  botNet->Health = static_cast<int>(std::ceil(hpOnRecoverDone * static_cast<float>(HpOfLive)));
  OnRecover = false;
  // Comes after OnRecover is cleared, so the group counts this car as up when it sets the bonus
  // effects again.
  PanhardAMLGroup->OnAChilRecover(GetComponent<PanhardAML90Move>());
  vehicleAction.Add(Bind<&PanhardAML90Move::RotaTurretToForward>(this));
  SetBotMove(nullptr);
  SetShown(recoverSmokeEffect, false);
  SetShown(iconRecover, false);
  SetShown(StepRecover, false);
  SetShown(Vehicalbody, true);
  botNet->totalDamageScale = 1;
  // The health was written directly, so the event is published by hand; on it the group adds up
  // its cars again.
  botNet->SocketO_HealthChanged.Publish(botNet->Health);
}

// ---- the stop attack

void PanhardAML90Move::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  StartCoroutine(StartTurret());
  // Polls from the moment of the stop, though the turret starts turning half a second later; the
  // two done flags hold the attack back until then.
  vehicleAction.Add(Bind<&PanhardAML90Move::CheckAttack>(this));
}

Routine PanhardAML90Move::StartTurret() {
  co_await WaitForSeconds(0.5f);
  vehicleAction.Add(Bind<&PanhardAML90Move::RotaTurretToTarget>(this));
}

void PanhardAML90Move::RotaTurretToTarget() {
  if (!target || !rotaTurret) return;
  const Vector3 level = TUtilities::GetPosRotaY(*rotaTurret, target->Position());
  // Stays registered and turns a little further on each call until the aim is reached; only then
  // does the launcher get its turn.
  if (!TUtilities::RotaToTargetReturn(rotaTurret, level, turretRotaSpeed, rotaTurret->Up(), 0.2f)) return;
  vehicleAction.Remove(Bind<&PanhardAML90Move::RotaTurretToTarget>(this));
  vehicleAction.Add(Bind<&PanhardAML90Move::OnRocketLanch>(this));
  turnTurretDone = true;
}

void PanhardAML90Move::OnRocketLanch() {
  if (rotaRocketLanch) {
    // The tween that levels the launcher on leaving a stop may still be running and would work
    // against this aiming.
    Tween::Kill(rotaRocketLanch->GetGameObject());
    // Without a target or a launcher the step counts as done at once, so the attack is not held up
    // here.
    if (target && !TUtilities::RotaToTargetReturn(rotaRocketLanch, target->Position(), turretRotaSpeed / 2,
                                                  rotaRocketLanch->Up(), 0.2f))
      return;
  }
  vehicleAction.Remove(Bind<&PanhardAML90Move::OnRocketLanch>(this));
  turnRocketLanchDone = true;
}

void PanhardAML90Move::CheckAttack() {
  if (!turnTurretDone || !turnRocketLanchDone) return;
  vehicleAction.Remove(Bind<&PanhardAML90Move::CheckAttack>(this));
  AttackCoroutine = StartCoroutine(StartAttack());
}

Routine PanhardAML90Move::StartAttack() {
  int damage = kDefaultDamage, radius = kDefaultRadius;
  if (const auto stats = botNet ? botNet->Kind() : nullptr;
      stats && stats->RadiusDamageAreas && !stats->RadiusDamageAreas->empty() && stats->RadiusDamageAreas->front()) {
    damage = TruncToInt32(stats->RadiusDamageAreas->front()->PVEDamage);
    radius = TruncToInt32(stats->RadiusDamageAreas->front()->Radius);
  }
  // Settled once, before the wait: a car of the group that goes down or returns during the salvo
  // no longer changes its damage. The default 200 becomes 400.
  if (PanhardAMLGroup && PanhardAMLGroup->GetBonusRecoverBassic()) damage *= 2;
  co_await WaitForSeconds(1);
  for (int shot = 0; shot < kRockets; ++shot) {
    // Once the car is dead the remaining rounds pass without firing or waiting, and the check
    // after the loop ends the coroutine.
    if (IsBotDead()) continue;
    LauncherKit::RestartFlash(EffectFire);
    if (rocketLanchsPos) {
      const int32_t shooter = botNet->Profile ? botNet->Profile->CurrentHouseID : 0;
      // The tilt matters only without a target; otherwise LookAt below replaces this rotation.
      const Quaternion tilted = rocketLanchsPos->Rotation() * Quaternion::Euler(3, 0, 0);
      Ref<RocketMove> rocket = TUtilities::SpwamRocket(
          rocketSource, target, damage, radius, rocketLanchsPos->Position(), tilted, false, shooter, false,
          static_cast<int32_t>(RocketMove::ObjectType::Rocket), kRocketSpeed, -1, 1);
      if (rocket && target) rocket->GetTransform()->LookAt(target->Position());
    }
    StartRotaOnFire();
    // Also runs after the last rocket: at the default delay the shots fall 1, 1.5 and 2 s into the
    // attack, and the car leaves at 2.5 s.
    co_await WaitForSeconds(attackDelay);
  }
  if (IsBotDead()) co_return;
  SetBotMoveToNewPos();
}

void PanhardAML90Move::StartRotaOnFire() {
  countTime = LastKeyTime(rotaBodyOnStopX);
  // Removed first so that a shot fired during the previous recoil restarts it rather than
  // registering the step twice, which would run it at double speed.
  vehicleAction.Remove(Bind<&PanhardAML90Move::RoraOnFire>(this));
  vehicleAction.Add(Bind<&PanhardAML90Move::RoraOnFire>(this));
}

void PanhardAML90Move::RoraOnFire() {
  // The curves are played backwards, from their last key to 0, at twice the speed: a curve 1 s
  // long takes 0.5 s.
  countTime -= 2 * Time::DeltaTime();
  if (rotaFireBody && target) rotaFireBody->LookAt(target->Position());
  if (rotaStopBody && rotaFireChil) {
    if (rotaStopBody->Parent() != rotaFireChil) rotaStopBody->SetParent(rotaFireChil, true);
    rotaFireChil->SetLocalRotation(
        Quaternion::Euler(0.7f * rotaBodyOnStopX.Evaluate(countTime), 0.7f * rotaBodyOnStopY.Evaluate(countTime), 0));
  }
  if (countTime >= 0) return;
  countTime = 0;
  vehicleAction.Remove(Bind<&PanhardAML90Move::RoraOnFire>(this));
  if (rotaStopBody && Vehicalbody) rotaStopBody->SetParent(Vehicalbody->GetTransform(), true);
}

// ---- leaving a stop, overload

void PanhardAML90Move::SetBotMoveToNewPos() {
  if (IsBotDead()) return;
  // Without this reset the next stop would fire before turret and launcher had turned.
  turnTurretDone = turnRocketLanchDone = false;
  // An overload can lead here while the launcher is still aiming; that step would kill the tween
  // started on the next line.
  vehicleAction.Remove(Bind<&PanhardAML90Move::OnRocketLanch>(this));
  if (rotaRocketLanch) Tween::RotateLocal(rotaRocketLanch->GetGameObject(), Vector3::Zero(), 0.5f);
  vehicleAction.Add(Bind<&PanhardAML90Move::RotaTurretToForward>(this));
  SetBotMove(nullptr);
}

void PanhardAML90Move::RotaTurretToForward() {
  if (!rotaTurret) {
    vehicleAction.Remove(Bind<&PanhardAML90Move::RotaTurretToForward>(this));
    return;
  }
  // Exactly 0 marks the first call of a turn, when the starting rotation is kept; the reset at the
  // end makes the next turn take a new one.
  if (rotaCountTime == 0) startQuaternion = rotaTurret->LocalRotation();
  // Half the frame time, so the turn back takes 2 s.
  rotaCountTime += 0.5f * Time::DeltaTime();
  rotaTurret->SetLocalRotation(Quaternion::Slerp(startQuaternion, Quaternion::Identity(), rotaCountTime));
  if (rotaCountTime < 1) return;
  vehicleAction.Remove(Bind<&PanhardAML90Move::RotaTurretToForward>(this));
  rotaCountTime = 0;
}

void PanhardAML90Move::SetOverLoad() {
  StopVehical();
  countTimeOverLoad = -1;
  vehicleAction.Add(Bind<&PanhardAML90Move::StartOverload>(this));
}

void PanhardAML90Move::StartOverload() {
  // -1 means that no wait is running; the count starts from 0 on the first call.
  if (countTimeOverLoad == -1) countTimeOverLoad = 0;
  countTimeOverLoad += Time::DeltaTime();
  if (!(countTimeOverLoad > overloadTime)) return;
  vehicleAction.Remove(Bind<&PanhardAML90Move::StartOverload>(this));
  countTimeOverLoad = -1;
  SetBotMoveToNewPos();
}

float PanhardAML90Move::SetRotaRocketLanch(float EndValue) {
  if (!rotaRocketLanch) return 0;
  return LauncherKit::EaseElevation(*rotaRocketLanch, -EndValue, 0.3f * Time::DeltaTime());
}
