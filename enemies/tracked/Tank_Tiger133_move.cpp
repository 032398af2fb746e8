/*
 * Drives the tank until the shared heavy drive reports a stop, then trades the drive for a
 * turret-laying step in vehicleAction. On the effect side both kinds of death meet in one method,
 * which tells the move script, sets off the blast and hides the intact step.
 */
#include "enemies/tracked/Tank_Tiger133_move.h"

#include "enemies/common/TankDrive.h"

using VelmorFW::EventDriven::Bind;

void Tank_Tiger133_move::InitVehical() {
  TankStugIVMove::InitVehical();
  if (gunRota) gunRota->SetLocalRotation(Quaternion::Identity());
}

void Tank_Tiger133_move::BotMoveAction() {
  if (!TankDrive::DriveHeavy(*this, true, 0.1f, cornerAngle)) return;
  OnBotStoped();
  distanceToDestination = 1000;
  RemoveDrive();
}

void Tank_Tiger133_move::OnBotStoped() {
  // The hull is not turned: the turret lays the gun.
  CarMoveBase::OnBotStoped();
  vehicleAction.Add(Bind<&Tank_Tiger133_move::RotaCannonToTarget>(this));
}

void Tank_Tiger133_effect::InitiBot() {
  SetStep(kDamaged, false);
  SetStep(kWreck, false);
  SetStep(kIntact, true);
}

void Tank_Tiger133_effect::DieBy(bool byGun) {
  if (moveScript) moveScript->OnDead(byGun);
  // The blast falls back from the body to the root transform, then to the world origin.
  HeliExplosion(body ? body->Position() : (myTrans ? myTrans->Position() : Vector3::Zero()));
  SetStep(kIntact, false);
}

void Tank_Tiger133_effect::botDieByGun() { DieBy(true); }
void Tank_Tiger133_effect::botDieByRocket() { DieBy(false); }

void Tank_Tiger133_effect::OnDead(bool deadState) {
  AirPlaneEffectBase::OnDead(deadState);
  if (deadState) StartCoroutine(Die());
}

Routine Tank_Tiger133_effect::Die() {
  // A list of fewer than two steps ends the routine before its wait, so no wreck is shown.
  if (deadSteps.size() < 2) co_return;
  co_await WaitForSeconds(0.2f);
  SetStep(kWreck, true);
}
