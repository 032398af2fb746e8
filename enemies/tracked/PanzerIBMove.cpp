/*
 * Keeps a turret-laying action and a timer-driven gun cycle running beside the inherited drive.
 * Both join vehicleAction at the first stop after an enable; later stops only pause the drive and
 * send it on again. The two share no state, so a burst starts and ends by its clock alone.
 */
#include "enemies/tracked/PanzerIBMove.h"

#include "enemies/common/LauncherKit.h"
#include "enemies/common/RotaBotTurretOrGun.h"

using VelmorFW::EventDriven::Bind;

void PanzerIBMove::OnEnable() {
  TankStugIVMove::OnEnable();
  // A pooled tank starts its gun again at its first stop.
  isFirstTimeStop = true;
  isAttacking = isAttackDelay = false;
  countSetDamage = countTimeAttack = countTimeAttackDelay = 0;
}

void PanzerIBMove::OnBotStoped() {
  if (isFirstTimeStop) {
    isFirstTimeStop = false;
    vehicleAction.Add(Bind<&PanzerIBMove::RotaTurretToTarget>(this));
    vehicleAction.Add(Bind<&PanzerIBMove::CheckAttack>(this));
  }
  StartRotaOnStop();
  StartCoroutine(DriveOn());
}

Routine PanzerIBMove::DriveOn() {
  co_await WaitForSeconds(0.5f);
  // The tank can die during the half-second wait, so death is tested after it, not before.
  if (!IsBotDead()) SetBotMove(nullptr);
}

void PanzerIBMove::RotaTurretToTarget() {
  if (!target) return;
  if (TurretTurn().Yaw(rotaTurret, target->Position(), turretRotaSpeed, 1))
    TurretTurn::Pitch(rotaRocketLanch, target->Position(), turretRotaSpeed * 0.5f, 1);
}

// With both flags false a burst begins, isAttacking times it and isAttackDelay times the pause.
// countSetDamage grows only during a burst and keeps its remainder: 0.3 s left over brings the
// next burst's first hit after about 0.2 s.
void PanzerIBMove::CheckAttack() {
  const float dt = Time::DeltaTime();
  if (isAttackDelay) {
    countTimeAttackDelay += dt;
    if (countTimeAttackDelay > attackdelay) {
      countTimeAttackDelay = 0;
      isAttackDelay = false;
    }
  } else if (!isAttacking) {
    isAttacking = true;
    if (GunMuzzle) GunMuzzle->SetActive(true);
  } else {
    countTimeAttack += dt;
    countSetDamage += dt;
    if (countTimeAttack > attackTime) {
      countTimeAttack = 0;
      isAttacking = false;
      isAttackDelay = true;
      if (GunMuzzle) GunMuzzle->SetActive(false);
    }
  }
  if (!(countSetDamage > 0.5f)) return;
  countSetDamage = 0;
  if (target) LauncherKit::GunHit(botNet, bulletHitEffect, target->Position(), myTrans->Position(), 1);
}

void PanzerIBMove::OnDead(bool byGun) {
  TankStugIVMove::OnDead(byGun);
  if (GunMuzzle) GunMuzzle->SetActive(false);
}
