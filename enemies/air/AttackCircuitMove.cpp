/*
 * Runs a circuit in which each leg is a state paired with a destination. StepLegs tests for
 * arrival and calls the leg's End method, which sets the next point and state, or StartRun at the
 * run's start. Derived movers fly the run themselves and rejoin through ToBehindAfterAttack.
 */
#include "enemies/air/AttackCircuitMove.h"

#include "config/gen/battle_maps.h"

void AttackCircuitMove::SetDestination(DestinationType type, bool isLeft) {
  if (!myTrans) return;
  // Without a target the bomb and gun aim points lie above the origin.
  const Vector3 player = target ? target->Position() : Vector3::Zero();
  Vector3 point;
  switch (type) {
    case DestinationType::LeftRightPos:
      point = MovePoint(AirPlanePosType::LeftRightPos, !isLeft);
      break;
    case DestinationType::Behind:
      point = MovePoint(AirPlanePosType::BehindPos, !isLeft);
      break;
    case DestinationType::BehindAfterAttack:
      point = MovePoint(AirPlanePosType::BehindAfterAttackPos, !isLeft);
      break;
    case DestinationType::GunAttackPos:
      point = MovePoint(AirPlanePosType::GunAttackPos, !isLeft);
      break;
    case DestinationType::BombRocketAttackPos:
      point = MovePoint(AirPlanePosType::AttackPos, !isLeft);
      break;
    case DestinationType::RocketAttackPos:
      point = MovePoint(AirPlanePosType::BombAttackPos, !isLeft);
      break;
    case DestinationType::BeginPos:
      point = MovePoint(AirPlanePosType::BeginPos, !isLeft);
      break;
    case DestinationType::StartLoopPos:
      point = MovePoint(AirPlanePosType::StartLoopPos, !isLeft);
      break;
    case DestinationType::StartAttackPos:
      point = MovePoint(AirPlanePosType::StartAttackPos, !isLeft);
      break;
    // Unlike the table points, this one and TargetPos depend only on the player's position and a
    // height, so isLeft has no effect.
    case DestinationType::BombAttackPos:
      point = player + Vector3(0, BombRunHeight(), 0);
      break;
    case DestinationType::TargetPos:
      point = player + Vector3(0, TargetHeight(), 0);
      break;
    case DestinationType::DivePos:
      point = GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos);
      break;
  }
  des.destination = point;
  // Uses tempMoveSpeed as it stands, so a new speed has to be set before the call.
  tempRotaSpeed = TUtilities::GetRotaSpeed(myTrans, point, tempMoveSpeed, 90);
}

void AttackCircuitMove::BeginCircuit() {
  currentState = state::ToBeginPos;
  SetDestination(DestinationType::LeftRightPos, IsRightOfPlayer());
  if (myTrans) myTrans->LookAt(des.destination);
}

// True means the state belongs to the circuit, even when its point is not reached yet; on false
// the caller handles the state itself.
bool AttackCircuitMove::StepLegs() {
  switch (currentState) {
    case state::ToBeginPos:
    case state::ToBehindMountain:
    case state::ToBehindAfterAttack:
    case state::AroundPos:
    case state::ToGunAttackPos:
      break;
    default:
      return false;
  }
  if (!myTrans || !des.ReachDestination(myTrans->Position(), 2, 60)) return true;
  switch (currentState) {
    case state::ToBeginPos:
      EndBeginLeg();
      break;
    case state::ToBehindAfterAttack:
      EndRunLeg();
      break;
    case state::ToBehindMountain:
      EndBehindLeg();
      break;
    case state::AroundPos:
      EndSideLeg();
      break;
    // The first switch leaves only ToGunAttackPos for this branch. A state added there without its
    // own case here would start a run.
    default:
      StartRun();
      break;
  }
  return true;
}

void AttackCircuitMove::EndBeginLeg() {
  SetDestination(DestinationType::Behind, IsRightOfPlayer());
  currentState = state::ToBehindMountain;
}

void AttackCircuitMove::EndBehindLeg() {
  // The side is negated compared with BeginCircuit: a plane on the right passes false here and
  // true there.
  SetDestination(DestinationType::LeftRightPos, !IsRightOfPlayer());
  currentState = state::AroundPos;
}

void AttackCircuitMove::EndRunLeg() {
  // The hook runs first, so a speed it sets already counts in the turn rate of the next leg.
  OnBackFromRun();
  EndBehindLeg();
}

void AttackCircuitMove::EndSideLeg() {
  SetDestination(DestinationType::GunAttackPos, IsRightOfPlayer());
  currentState = state::ToGunAttackPos;
}
