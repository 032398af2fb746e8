/*
 * Runs a tank whose three weapons have separate triggers. The turret action stays registered after
 * set-up: in range it yaws, then pitches, then starts cannon salvos through two gate flags and gun
 * bursts through a timer. Each stop opens a gate and turns the hull to the player for the flame,
 * and the end of the flame, not of the salvo, sends the tank on.
 */
#include "enemies/tracked/Panzer38RedMove.h"

#include "battle/enemy/TUtilities.h"
#include "config/gen/battle_maps.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/SalvoTask.h"

using VelmorFW::EventDriven::Bind;

void Panzer38RedMove::InitVehical() {
  TankStugIVMove::InitVehical();
  attackCannonOnMove = attackCannonOnStand = false;
  numberCannonPerTurn = numberCannonOnTurn;
  // The turret works beside everything else for the rest of the tank's life.
  vehicleAction.Add(Bind<&Panzer38RedMove::RotaTurretToTarget>(this));
}

void Panzer38RedMove::RotaTurretToTarget() {
  if (!target) return;
  const float range = static_cast<float>(startAttackDistance);
  if (!((myTrans->Position() - target->Position()).SqrMagnitude() < range * range)) return;
  // Counts only within range, so time spent far from the player does not ready the gun.
  countTimeAttackGun += Time::DeltaTime();
  if (TurretTurn().Yaw(rotaTurret, target->Position(), turretRotaSpeed, 1)) OnRocketLanch();
}

void Panzer38RedMove::OnRocketLanch() {
  if (!TurretTurn::Pitch(rotaRocketLanch, target->Position(), turretRotaSpeed * 0.5f, 1)) return;
  // The gate is shut only when both flags are true. A salvo sets both; if it ends at a standstill
  // it clears the move flag a second later, allowing another, and each new stop clears the stand
  // flag.
  if (!attackCannonOnMove || !attackCannonOnStand) {
    attackCannonOnMove = attackCannonOnStand = true;
    StartCoroutine(StartAttackCannon());
  }
  if (countTimeAttackGun > delayAttackGun) {
    countTimeAttackGun = 0;
    StartCoroutine(StartAttack());
  }
}

namespace {
bool Standing(const Ref<NavMeshAgent>& agent) { return agent && agent->Enabled() && agent->IsStopped(); }
}  // namespace

Routine Panzer38RedMove::StartAttackCannon() {
  if (Standing(botAgent)) co_await WaitForSeconds(0.5f);
  if (cannonInitPos && target) cannonInitPos->LookAt(target->Position());
  SalvoPlan plan;
  plan.shots = numberCannonPerTurn;
  plan.betweenShots = static_cast<float>(attackRate);
  plan.postWait = 0.5f;
  co_await SalvoTask(plan, Bind<&Panzer38RedMove::FireShell>(this), {});
  // A salvo that ended on the move keeps its gate shut until the next stop.
  if (IsBotDead() || !Standing(botAgent)) co_return;
  co_await WaitForSeconds(1);
  attackCannonOnMove = false;
}

void Panzer38RedMove::FireShell(int) {
  if (!IsBotDead()) LaunchShell(cannonSource, cannonInitPos, 1);
}

Routine Panzer38RedMove::StartAttack() {
  if (IsBotDead()) co_return;
  auto face = [this] {
    if (GunMuzzle && target) GunMuzzle->GetTransform()->LookAt(target->Position());
  };
  if (GunMuzzle) GunMuzzle->SetActive(true);
  face();
  co_await WaitForSeconds(0.5f);
  // One hit every half second: an attackTime of 1 gives four, at t 0, 0.5, 1 and 1.5, after the
  // half-second lead-in.
  for (float t = 0; t < 2 * attackTime; t += 0.5f) {
    face();
    if (IsBotDead()) co_return;
    if (target) LauncherKit::GunHit(botNet, bulletHitEffect, target->Position(), myTrans->Position(), 1);
    co_await WaitForSeconds(0.5f);
  }
  co_await WaitForSeconds(0.5f);
  if (GunMuzzle) GunMuzzle->SetActive(false);
}

void Panzer38RedMove::OnBotStoped() {
  // The chain is not cleared here, since that would remove the turret action, which only
  // InitVehical adds.
  StartRotaOnStop();
  attackCannonOnStand = false;
  vehicleAction.Add(Bind<&Panzer38RedMove::RotaTankToTarget>(this));
}

void Panzer38RedMove::RotaTankToTarget() {
  if (!TurnHullToPlayer(3)) return;
  vehicleAction.Remove(Bind<&Panzer38RedMove::RotaTankToTarget>(this));
  StartCoroutine(StartFlameAttack());
}

Routine Panzer38RedMove::StartFlameAttack() {
  if (flameEffect) flameEffect->SetActive(true);
  co_await WaitForSeconds(3);
  if (flameEffect) flameEffect->SetActive(false);
  SetBotMove(nullptr);
}

void Panzer38RedMove::StartRotaOnFire() {
  countTimeRotaOnFire = RockLength();
  vehicleAction.Add(Bind<&Panzer38RedMove::RoraOnFire>(this));
}

void Panzer38RedMove::RoraOnFire() {
  if (RockOnFire(countTimeRotaOnFire)) vehicleAction.Remove(Bind<&Panzer38RedMove::RoraOnFire>(this));
}

void Panzer38RedMove::OnDead(bool byGun) {
  TankStugIVMove::OnDead(byGun);
  // A burst cut short by death returns without hiding the muzzle, so it is hidden here.
  if (GunMuzzle) GunMuzzle->SetActive(false);
}
