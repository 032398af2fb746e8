/*
 * Ties turret, rocket and driving together through the turret's OnRotaDone event. Both tanks
 * subscribe in OnEnable, the shared OnDisable unsubscribes, and OnTurretOnTarget decides what a
 * finished aim leads to: a try at a timed shot, or a coroutine that fires, sends the turret back
 * and awaits the shared departure routine.
 */
#include "enemies/tracked/Tank_Tiger_I_Move.h"

#include "battle/enemy/TUtilities.h"
#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/vehicles/ShakeBodyCarTank.h"
#include "engine/tween/Tween.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kRocket = 0;
constexpr float kRocketEvery = 5;
}  // namespace

void RocketTurretTank::ListenToTurret() {
  if (RotaBotTurret) RotaBotTurret->OnRotaDone.AddListener(Bind<&RocketTurretTank::OnTurretOnTarget>(this));
}

void RocketTurretTank::OnDisable() {
  TankStugIVMove::OnDisable();
  if (RotaBotTurret) RotaBotTurret->OnRotaDone.RemoveListener(Bind<&RocketTurretTank::OnTurretOnTarget>(this));
}

void RocketTurretTank::LaunchRocket() {
  // Without a muzzle no rocket is spawned, but the body still rocks.
  if (MuzzleTank)
    TUtilities::SpwamRocket(RocketSource, target, botNet, MuzzleTank->Position(), MuzzleTank->Rotation(), false, true,
                            kRocket, kRocketSpeed, -1, 1);
  if (shakeBodyCarTank) shakeBodyCarTank->StartShakeOnFire();
}

Routine RocketTurretTank::MovetoOrtherPoint() {
  co_await WaitForSeconds(0.5f);
  SetBotMove(nullptr);
  if (shakeBodyCarTank) shakeBodyCarTank->StartShakeOnMove();
}

// ---- firing on the move

void Tank_Tiger_I_Move::OnEnable() {
  // Its drive makes no move on the frame a corner is reached.
  moveOnCornerReached = false;
  RocketTurretTank::OnEnable();
  // From -5 the timer needs 10 s to reach the first shot, unless a turn on the spot sets it to 0
  // sooner.
  countTime = -5;
  ListenToTurret();
}

void Tank_Tiger_I_Move::InitVehical() {
  RocketTurretTank::InitVehical();
  if (RotaBotTurret) RotaBotTurret->RotaAllPartToTarGet(target, 1, 1);
}

void Tank_Tiger_I_Move::Update() {
  RocketTurretTank::Update();
  countTime += Time::DeltaTime();
}

void Tank_Tiger_I_Move::AttackOnMove() {
  // The timer is the gate for both callers, the turret's answer and the turned hull: at 4.9 s
  // nothing happens, at 5 s a rocket leaves and the count restarts.
  if (countTime < kRocketEvery) return;
  countTime = 0;
  LaunchRocket();
}

void Tank_Tiger_I_Move::OnHullTurned() {
  const float e = Vector3::Distance(myTrans->Position(), endDestination);
  if (!isCaculateDistanceToEnd) {
    totalDistanceToEnd = e;
    isCaculateDistanceToEnd = true;
  }
  // With 80 measured the first time, a rocket may still go with 41 left, but not with 40.
  if (!(e > 0.5f * totalDistanceToEnd) || AttackRocketOnMove) return;
  AttackOnMove();
  if (gunRota) Tween::Kill(gunRota->GetGameObject());
}

void Tank_Tiger_I_Move::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  StartCoroutine(MovetoOrtherPoint());
}

// ---- firing at stops

void Tank_KV2_Move::OnEnable() {
  RocketTurretTank::OnEnable();
  ListenToTurret();
}

void Tank_KV2_Move::OnBotStoped() {
  CarMoveBase::OnBotStoped();
  // The attack is not started here; it waits for OnRotaDone.
  if (RotaBotTurret) RotaBotTurret->RotaAllPartToTargetAndStop(target, 1, 1);
  if (shakeBodyCarTank) shakeBodyCarTank->StartShakeOnStop();
}

void Tank_KV2_Move::OnTurretOnTarget() { StartCoroutine(AttackTurret()); }

Routine Tank_KV2_Move::AttackTurret() {
  co_await WaitForSeconds(0.5f);
  LaunchRocket();
  // The effect stays on through the 0.75 s below and the 0.5 s inside the awaited routine, about
  // 1.25 s in all.
  if (EffectFire) EffectFire->SetActive(true);
  if (RotaBotTurret) RotaBotTurret->ReturnAllPartToBase();
  co_await WaitForSeconds(0.75f);
  co_await MovetoOrtherPoint();
  if (EffectFire) EffectFire->SetActive(false);
}
