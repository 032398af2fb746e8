/*
 * Runs the drone's dips and its laser attack as coroutines that share countTimeUpDown and
 * isAttacking. Movement adds a vertical step to droneAction, removes it after TimeMoveUpDown,
 * starts its own successor and then, unless an attack is running, adds the gun's aiming step.
 * StartAtack runs ShowLaser alongside its own timed hit and clears isAttacking at the end. Death
 * empties the action chains, and the timed coroutines check IsBotDead after their waits.
 */
#include "enemies/air/BusterDrone_Shoot_Move.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kLaserShots = 5;
}  // namespace

void BusterDrone_Shoot_Move::OnEnable() {
  HoverDroneMoveBase::OnEnable();
  // A drone that died in mid-move or mid-attack leaves both values set; a stale isAttacking would
  // keep Movement from aiming in the next life.
  countTimeUpDown = 0;
  isAttacking = false;
}

Routine BusterDrone_Shoot_Move::Movement(bool isUp) {
  co_await WaitForSeconds(2);
  if (IsBotDead()) co_return;
  // Remove needs an action that matches the one added, so the same binding is kept here for the
  // end of the move.
  const ActionChain::Action step = isUp ? ActionChain::Action(Bind<&BusterDrone_Shoot_Move::MoveUp>(this))
                                        : ActionChain::Action(Bind<&BusterDrone_Shoot_Move::MoveDown>(this));
  if (isUp)
    droneAction.Add(Bind<&BusterDrone_Shoot_Move::MoveUp>(this));
  else
    droneAction.Add(Bind<&BusterDrone_Shoot_Move::MoveDown>(this));
  co_await WaitForSeconds(TimeMoveUpDown);
  if (IsBotDead()) co_return;
  droneAction.Remove(step);
  // MoveVertical feeds this clock to the speed curve, so the next move has to start from 0 again.
  countTimeUpDown = 0;
  // Every move after the first is a dip.
  StartCoroutine(Movement(false));
  co_await WaitForSeconds(1);
  if (IsBotDead() || isAttacking) co_return;
  isAttacking = true;
  droneAction.Add(Bind<&BusterDrone_Shoot_Move::RotaGunToTarget>(this));
}

void BusterDrone_Shoot_Move::MoveVertical(float sign) {
  const float dt = Time::DeltaTime();
  countTimeUpDown += dt;
  myTrans->Translate(myTrans->Up() * (sign * SpeedUpDown * moveCurveUpDown.Evaluate(countTimeUpDown) * dt),
                     Space::World);
}

void BusterDrone_Shoot_Move::MoveUp() { MoveVertical(1); }
void BusterDrone_Shoot_Move::MoveDown() { MoveVertical(-1); }

Routine BusterDrone_Shoot_Move::SetTurretAndAttack() {
  if (!rotaBody || !gunRota) co_return;
  Vector3 level = PlayerPos() - rotaBody->Position();
  level.y = 0;
  Vector3 forward = rotaBody->Forward();
  forward.y = 0;
  if (Vector3::Angle(forward, level) >= 35)
    droneAction.Add(Bind<&BusterDrone_Shoot_Move::RotaDroneToTarget>(this));
  else if (Vector3::Angle(gunRota->Forward(), PlayerPos() - gunRota->Position()) <= 25)
    droneAction.Add(Bind<&BusterDrone_Shoot_Move::RotaGunToTarget>(this));
}

Routine BusterDrone_Shoot_Move::StartAtack() {
  StartCoroutine(ShowLaser());
  // The shots fall at 0.5, 1.5, 2.5, 3.5 and 4.5 s, so with attackTime at 5 the gun hit comes half
  // a second after the last one and the laser goes out at 8 s. If the two times added up to less
  // than 4.5, a later shot would switch the beam on again.
  co_await WaitForSeconds(attackTime);
  if (IsBotDead()) co_return;
  ShowImpact(bulletHitEffect, TUtilities::GetPosBetween2Point(PlayerPos(), myTrans->Position(), 3, 0, 0));
  TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
  co_await WaitForSeconds(StopAttackTime);
  if (IsBotDead()) co_return;
  HidenLaser();
  isAttacking = false;
}

Routine BusterDrone_Shoot_Move::ShowLaser() {
  co_await WaitForSeconds(0.5f);
  for (int shot = 0; shot < kLaserShots; ++shot) {
    if (shot > 0) co_await WaitForSeconds(1);
    if (IsBotDead()) continue;
    if (laserBeamSc) {
      laserBeamSc->GetGameObject()->SetActive(true);
      laserBeamSc->FireNormal(0.5f, PlayerPos(), 0.8f);
    }
    TUtilities::ProcessBulletsHitNonRaycast(botNet, 50.0f / 3, 70.0f / 3);
  }
}

void BusterDrone_Shoot_Move::HidenLaser() {
  if (!laserBeamSc) return;
  laserBeamSc->SetEndLaser();
  laserBeamSc->GetGameObject()->SetActive(false);
}

void BusterDrone_Shoot_Move::OnDead(bool) {
  baseMove.Clear();
  droneAction.Clear();
  if (muzzle) muzzle->SetActive(false);
  HidenLaser();
}

void BusterDrone_Shoot_Effect::botDieByGun() {
  if (moveScript) moveScript->OnDead(false);
  StopBobbing();
  HeliExplosion();
}

void BusterDrone_Shoot_Effect::botDieByRocket() { botDieByGun(); }
