/*
 * Drives the howitzer's fight as a chain of per-frame actions in vehicleAction. A stop empties the
 * chain and queues the turret yaw; that step swaps itself for the launcher pitch, and once both
 * have set their flags CheckAttack starts the salvo. The salvo's end sends the turret back to
 * rest, lets the vehicle drive on and, in phase 0, adds the roof-gun action, which the next stop
 * clears. Health checks feed SetPhase, whose value sets shell count and damage.
 */
#include "enemies/tracked/M109A6PaladinMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/SalvoTask.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Squared distance, so no root is needed: 70 away gives 4900 and is in range, 80 gives 6400 and is
// not.
constexpr float kGunRangeSqr = 6000;
void SetShown(const Ref<GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void M109A6PaladinMove::InitVehical() {
  TankStugIVMove::InitVehical();
  SetShown(muzzle, false);
  CurentPhase = 0;
  SetShown(gunBreakObj, false);
  SetShown(gunObj, true);
  countAttackGunDelay = 0;
  BodyHome();
  for (const Ref<Transform>& part : {rotaTurret, rotaRocketLanch})
    if (part) part->SetLocalRotation(Quaternion::Identity());
}

void M109A6PaladinMove::BodyHome() {
  if (rotaStopBody && Vehicalbody) rotaStopBody->SetParent(Vehicalbody);
}

void M109A6PaladinMove::OnBotStoped() {
  OffSoundMove();
  SetShown(muzzle, false);
  // The burst hides its muzzle only at its end, so one stopped here relies on the line above.
  if (!attackGunCoroutine.IsNull()) StopCoroutine(attackGunCoroutine);
  vehicleAction.Clear();
  StartRotaOnStop();
  vehicleAction.Add(Bind<&M109A6PaladinMove::RotaTurretToTarget>(this));
  vehicleAction.Add(Bind<&M109A6PaladinMove::CheckAttack>(this));
  attackMove = false;
}

void M109A6PaladinMove::RotaTurretToTarget() {
  if (!target || !TurretTurn().Yaw(rotaTurret, target->Position(), turretRotaSpeed, 0.1f)) return;
  vehicleAction.Remove(Bind<&M109A6PaladinMove::RotaTurretToTarget>(this));
  vehicleAction.Add(Bind<&M109A6PaladinMove::OnRocketLanch>(this));
  turnTurretDone = true;
}

void M109A6PaladinMove::OnRocketLanch() {
  if (cannonStartPos) Tween::Kill(cannonStartPos->GetGameObject());
  // AfterShells may still be easing the launcher back to rest; that tween would fight the pitch
  // set here.
  if (rotaRocketLanch) Tween::Kill(rotaRocketLanch->GetGameObject());
  if (!target || !TurretTurn::Pitch(rotaRocketLanch, target->Position(), turretRotaSpeed * 0.1f, 0.1f)) return;
  vehicleAction.Remove(Bind<&M109A6PaladinMove::OnRocketLanch>(this));
  turnRocketLanchDone = true;
}

void M109A6PaladinMove::CheckAttack() {
  if (!turnTurretDone || !turnRocketLanchDone) return;
  vehicleAction.Remove(Bind<&M109A6PaladinMove::CheckAttack>(this));
  turnTurretDone = false;
  turnRocketLanchDone = false;
  // StartAttack waits this delay twice, before and after aiming the muzzle, so a standing vehicle
  // fires 1 s after its turret is laid.
  StartCoroutine(StartAttack(botAgent && botAgent->Enabled() && botAgent->IsStopped() ? 0.5f : 0));
}

Routine M109A6PaladinMove::StartAttack(float delayTime) {
  co_await WaitForSeconds(delayTime);
  if (cannonStartPos && target) cannonStartPos->LookAt(target->Position());
  co_await WaitForSeconds(delayTime);
  SalvoPlan plan;
  // The count is fixed here, while FireShell reads the phase at each shell, so a phase change in
  // mid-salvo alters only the doubling odds.
  plan.shots = CurentPhase == 1 ? 3 : 1;
  plan.betweenShots = attackRate;
  plan.postWait = 0.5f;
  co_await SalvoTask(plan, Bind<&M109A6PaladinMove::FireShell>(this), Bind<&M109A6PaladinMove::AfterShells>(this));
}

void M109A6PaladinMove::FireShell(int) {
  if (IsBotDead()) return;
  LauncherKit::RestartFlash(EffectFire);
  const bool doubled = CurentPhase == 1 && BattleRandom::Source().Value() < 0.3f;
  LaunchShell(doubled ? cannonSourceX2Damage : cannonSource, cannonStartPos, doubled ? 2.0f : 1.0f);
}

void M109A6PaladinMove::AfterShells() {
  if (IsBotDead()) return;
  // Added once per stop; the clear at the next stop keeps copies from piling up.
  if (CurentPhase == 0) vehicleAction.Add(Bind<&M109A6PaladinMove::RotaTurretGunToTarget>(this));
  RotaTurretToForward();
  if (rotaRocketLanch) Tween::RotateLocal(rotaRocketLanch->GetGameObject(), Quaternion::Identity(), 1);
  SetBotMove(nullptr);
}

void M109A6PaladinMove::RotaTurretToForward() {
  if (rotaTurret)
    Tween::RotateLocal(rotaTurret->GetGameObject(), Quaternion::Identity(),
                       TurretTurn::RestTime(rotaTurret->LocalEulerAngles().y, turretRotaSpeed));
  turnTurretDone = false;
  turnRocketLanchDone = false;
}

void M109A6PaladinMove::RotaTurretGunToTarget() {
  // Counts out of range too, so a player who comes near after the delay is fired on as soon as the
  // gun bears.
  countAttackGunDelay += Time::DeltaTime();
  if (!target || (myTrans->Position() - target->Position()).SqrMagnitude() > kGunRangeSqr) return;
  if (TurretTurn().Yaw(rotaGunTurret, target->Position(), turretRotaSpeed * 1.5f, 0.1f)) OnGun();
}

void M109A6PaladinMove::OnGun() {
  // The pitch is tested first so the gun keeps tracking while the delay runs. The caller has
  // already checked the target.
  if (!TurretTurn::Pitch(rotaGun, target->Position(), turretRotaSpeed * 0.5f, 0.2f) ||
      !(countAttackGunDelay > attackGunDelay))
    return;
  countAttackGunDelay = 0;
  attackGunCoroutine = StartCoroutine(StartAttackGun());
}

Routine M109A6PaladinMove::StartAttackGun() {
  SetShown(muzzle, true);
  co_await WaitForSeconds(attackTimeGun * 0.5f);
  if (!IsBotDead()) TUtilities::ProcessBulletsHitNonRaycast(botNet, CurentPhase == 1 ? 1.5f : 1.0f);
  co_await WaitForSeconds(attackTimeGun * 0.5f);
  SetShown(muzzle, false);
}

void M109A6PaladinMove::StartRotaOnFire() {
  countTime = RockLength();
  vehicleAction.Add(Bind<&M109A6PaladinMove::RoraOnFire>(this));
}

void M109A6PaladinMove::RoraOnFire() {
  // Plays the curves backwards at double speed: a length of 1 lasts half a second. Meanwhile the
  // body hangs under the firing pivot, and BodyHome must give it back at the end.
  countTime -= 2 * Time::DeltaTime();
  if (rotaFireBody && target) rotaFireBody->LookAt(target->Position());
  if (rotaStopBody && rotaFireChil) rotaStopBody->SetParent(rotaFireChil);
  if (rotaFireChil)
    rotaFireChil->SetLocalRotation(
        Quaternion::Euler(0.7f * rotaBodyOnStopX.Evaluate(countTime), 0.7f * rotaBodyOnStopY.Evaluate(countTime), 0));
  if (countTime >= 0) return;
  countTime = 0;
  vehicleAction.Remove(Bind<&M109A6PaladinMove::RoraOnFire>(this));
  BodyHome();
}

void M109A6PaladinMove::SetPhase(int inputPhase) {
  // Tests the phase left by the previous call: with 1000 health, a hit to 500 only sets phase 1,
  // and the next, to 400, breaks the gun. Hiding gunObj keeps the break from repeating.
  if (CurentPhase == 1 && gunObj && gunObj->ActiveSelf()) {
    SetShown(gunBreakObj, true);
    SetShown(gunObj, false);
    TUtilities::SpawmExplosion(explosionSource, 0, 0,
                               gunBreakObj ? gunBreakObj->GetTransform()->Position() : myTrans->Position(), false,
                               TUtilities::ShooterId(botNet), false, 50, 20, 1);
  }
  CurentPhase = inputPhase;
  tempMoveSpeed = moveSpeed;
}

void M109A6PaladinMove::OnDead(bool isDead) {
  TankStugIVMove::OnDead(isDead);
  // Death can come in mid-rock, with the body still under the firing pivot.
  BodyHome();
}

void M109A6PaladinEffect::CheckHp() {
  if (BotDead() || !botNet->Kind()) return;
  const auto& stats = *botNet->Kind();
  if (!deadSteps.empty() && static_cast<float>(botNet->Health) <= stats.lowHealthPercent * stats.health)
    SetStep(kDamaged, true);
  if (moveScript) moveScript->SetPhase(static_cast<float>(botNet->Health) <= 0.5f * stats.health ? 1 : 0);
}
