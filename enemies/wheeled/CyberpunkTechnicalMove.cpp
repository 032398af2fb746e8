/*
 * Runs a stop-and-attack cycle as steps that replace one another in vehicleAction. OnBotStoped
 * starts StartTurret, which lists the yaw step; that lists the pitch step, and CheckAttack waits
 * until both have set their flags. StartAttack then awaits either GunAndRocket or Laser, clears
 * the flags and drives on. While driving, RotaTurretToForward brings the turret back, and it has
 * to leave the list before the next aim.
 */
#include "enemies/wheeled/CyberpunkTechnicalMove.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/projectile/LaserBeamSetting.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

using LauncherKit::SetShown;

void CyberpunkTechnicalMove::OnEnable() {
  CarMoveBase::OnEnable();
  Invoke("CheckParent", 0.3f);
  if (checkMapSc) checkMapSc->enableCheckMap = true;
  // The last life may have ended in the middle of an aim, so the parts are straightened and the
  // flags cleared; flags left true would let CheckAttack fire before the turret has turned.
  for (const Ref<Transform>& part : {rotaTurret, rotaRocketLanch})
    if (part) part->SetLocalRotation(Quaternion::Identity());
  turnTurretDone = turnRocketLanchDone = false;
}

void CyberpunkTechnicalMove::InitVehical() {
  CarMoveBase::InitVehical();
  if (!enemyHealth) enemyHealth = GetComponent<EnemyHealth>();
  // One listener however many lives the pickup has.
  if (enemyHealth && !listening_) {
    enemyHealth->OffWeakPoint.AddListener(Bind<&CyberpunkTechnicalMove::OnWeakPointBreak>(this));
    listening_ = true;
  }
  LauncherKit::TurretDelays(botNet, attackDelay, attackTime);
}

void CyberpunkTechnicalMove::OnDisable() {
  CarMoveBase::OnDisable();
  if (enemyHealth && listening_)
    enemyHealth->OffWeakPoint.RemoveListener(Bind<&CyberpunkTechnicalMove::OnWeakPointBreak>(this));
  // Cleared so that InitVehical adds the listener again in the next life.
  listening_ = false;
}

// The part that broke is ignored: any call deals the full kWeakPointDamage.
void CyberpunkTechnicalMove::OnWeakPointBreak(Ref<Transform>) {
  if (botNet) botNet->BotTakeDamage(true, 1, kWeakPointDamage, false);
}

// ---- stop and aim

void CyberpunkTechnicalMove::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  // Left in the list, this step would pull the turret back to straight on every frame of the aim.
  vehicleAction.Remove(Bind<&CyberpunkTechnicalMove::RotaTurretToForward>(this));
  StartCoroutine(StartTurret());
  vehicleAction.Add(Bind<&CyberpunkTechnicalMove::CheckAttack>(this));
}

Routine CyberpunkTechnicalMove::StartTurret() {
  // Ends the lowering tween started at the end of the previous attack, which would otherwise work
  // against the pitch step.
  if (rotaRocketLanch) Tween::Kill(rotaRocketLanch->GetGameObject());
  co_await WaitForSeconds(0.5f);
  vehicleAction.Add(Bind<&CyberpunkTechnicalMove::RotaTurretToTarget>(this));
}

void CyberpunkTechnicalMove::RotaTurretToTarget() {
  // Without a target or turret the step stays listed and tries again next frame, so no attack
  // begins.
  if (!target || !rotaTurret) return;
  if (!TurretTurn().Yaw(rotaTurret, TUtilities::GetPosRotaY(*rotaTurret, target->Position()), turretRotaSpeed, 0.2f))
    return;
  vehicleAction.Remove(Bind<&CyberpunkTechnicalMove::RotaTurretToTarget>(this));
  vehicleAction.Add(Bind<&CyberpunkTechnicalMove::OnRocketLanch>(this));
  turnTurretDone = true;
}

void CyberpunkTechnicalMove::OnRocketLanch() {
  // Unlike the yaw step, a missing target or launcher does not hold this one up: it counts as done
  // and the attack goes ahead. The pitch speed is 0.3 of the turret's, 9 at the default 30.
  if (target && rotaRocketLanch &&
      !TurretTurn::Pitch(rotaRocketLanch, target->Position(), 0.3f * turretRotaSpeed, 0.2f))
    return;
  vehicleAction.Remove(Bind<&CyberpunkTechnicalMove::OnRocketLanch>(this));
  turnRocketLanchDone = true;
}

void CyberpunkTechnicalMove::CheckAttack() {
  if (!turnTurretDone || !turnRocketLanchDone) return;
  // Removed before the attack starts, so one stop gives one attack.
  vehicleAction.Remove(Bind<&CyberpunkTechnicalMove::CheckAttack>(this));
  attackCoroutine = StartCoroutine(StartAttack());
}

void CyberpunkTechnicalMove::RotaTurretToForward() {
  // Listed until the next stop, so the turret keeps easing straight while the pickup drives.
  if (rotaTurret)
    rotaTurret->SetLocalRotation(
        Quaternion::Slerp(rotaTurret->LocalRotation(), Quaternion::Identity(), 2 * Time::DeltaTime()));
}

// ---- the attack

Routine CyberpunkTechnicalMove::StartAttack() {
  // These values stand when the bot has no statistics. The area damage comes from the first area
  // in the list; without one it stays 200.
  float minDamage = 50, maxDamage = 70, areaDamage = 200;
  if (const auto stats = botNet && botNet->state ? botNet->Kind() : nullptr) {
    minDamage = stats->damageMinPercent;
    maxDamage = stats->damageMaxPercent;
    if (stats->RadiusDamageAreas && !stats->RadiusDamageAreas->empty() && stats->RadiusDamageAreas->front())
      areaDamage = stats->RadiusDamageAreas->front()->PVEDamage;
  }
  if (isSciFi)
    co_await Laser(minDamage, maxDamage, areaDamage);
  else
    co_await GunAndRocket(minDamage, maxDamage);
  if (IsBotDead()) co_return;
  // Both flags must be false before the next stop, as CheckAttack is listed there ahead of the
  // aim.
  turnTurretDone = turnRocketLanchDone = false;
  vehicleAction.Remove(Bind<&CyberpunkTechnicalMove::OnRocketLanch>(this));
  if (rotaRocketLanch) Tween::RotateLocal(rotaRocketLanch->GetGameObject(), Vector3::Zero(), 0.5f);
  vehicleAction.Add(Bind<&CyberpunkTechnicalMove::RotaTurretToForward>(this));
  SetBotMove(nullptr);
}

Routine CyberpunkTechnicalMove::GunAndRocket(float minDamage, float maxDamage) {
  co_await WaitForSeconds(1);
  if (!IsBotDead()) {
    SetShown(GunMuzzle, true);
    // The muzzle is pointed once, as the burst begins, and not turned again during it.
    if (GunMuzzle && target) GunMuzzle->GetTransform()->LookAt(target->Position());
    // A delay that is not positive would never end the stream: it gives a single hit.
    for (float t = 0; t < attackTime && !IsBotDead(); t += attackDelay) {
      // The wait comes before the hit. With the defaults, t runs from 0 to 9.5 in steps of 0.5,
      // which gives 20 hits over 10 seconds.
      co_await WaitForSeconds(attackDelay);
      if (!IsBotDead()) TUtilities::ProcessBulletsHitNonRaycast(botNet, minDamage, maxDamage);
      if (!(attackDelay > 0)) break;
    }
  }
  co_await WaitForSeconds(attackDelay);
  // Reached even when the pickup died during the burst, so the muzzle does not stay lit; the
  // rocket after it is skipped in that case.
  SetShown(GunMuzzle, false);
  co_await WaitForSeconds(1);
  if (IsBotDead()) co_return;
  if (rocketLanchsPos) {
    const Quaternion tilted = rocketLanchsPos->Rotation() * Quaternion::Euler(3, 0, 0);
    // The rocket kind 300 is past every kind: the rocket flies as a plain one.
    Ref<RocketMove> rocket = TUtilities::SpwamRocket(rocketSource, target, botNet, rocketLanchsPos->Position(), tilted,
                                                     false, false, 300, 60, -1, 1);
    if (rocket && target) rocket->GetTransform()->LookAt(target->Position());
  }
  StartRotaOnFire();
  co_await WaitForSeconds(1);
}

Routine CyberpunkTechnicalMove::Laser(float minDamage, float maxDamage, float areaDamage) {
  if (BattleRandom::Source().Value() < 0.5f) {
    co_await WaitForSeconds(0.5f);
    for (int beam = 0; beam < 3 && !IsBotDead(); ++beam) {
      if (laserBeamSetting && target) laserBeamSetting->FireNormal(0.5f, target->Position(), 0.8f);
      // Each of the three beams carries a third of the range, so 60 to 90 becomes 20 to 30 a beam.
      TUtilities::ProcessBulletsHitNonRaycast(botNet, minDamage / 3, maxDamage / 3);
      co_await WaitForSeconds(1);
    }
    co_await WaitForSeconds(1);
    co_return;
  }
  if (IsBotDead()) {
    co_await WaitForSeconds(1);
    co_return;
  }
  if (laserBeamSetting && target) laserBeamSetting->FireCharge(target->Position(), 1.5f, 2, 1);
  co_await WaitForSeconds(2.2f);
  // The hit is timed 2.2 seconds after the charge starts. Passing the same number as minimum and
  // maximum leaves no spread.
  TUtilities::ProcessBulletsHitNonRaycast(botNet, areaDamage, areaDamage);
  co_await WaitForSeconds(2.5f);
}

// ---- recoil, death, wheels

void CyberpunkTechnicalMove::StartRotaOnFire() {
  // countTime is set before the step is listed, because RoraOnFire works on it every frame until
  // RockOnFire reports the end.
  countTime = LauncherKit::RockLength(*this);
  vehicleAction.Add(Bind<&CyberpunkTechnicalMove::RoraOnFire>(this));
}

void CyberpunkTechnicalMove::RoraOnFire() {
  if (LauncherKit::RockOnFire(*this, countTime, 0.7f))
    vehicleAction.Remove(Bind<&CyberpunkTechnicalMove::RoraOnFire>(this));
}

void CyberpunkTechnicalMove::OnDead(bool byGun) {
  CarMoveBase::OnDead(byGun);
  // GunAndRocket may still be in one of its waits with the muzzle lit, so it is hidden at once.
  SetShown(GunMuzzle, false);
}

void CyberpunkTechnicalMove::SetWheelRota() {
  LauncherKit::SpinWheels({BackWheelL, BackWheelR, wheelLeftRotaX, wheelRightRotaX}, 10);
}
