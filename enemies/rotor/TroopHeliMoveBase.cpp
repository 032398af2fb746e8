/*
 * Supplies the shared flight steps of the troop helicopters. SetDestination writes the point that
 * the facing, approach and turning steps work towards, and PlaceDropPoint prepares the point its
 * drop case reads. The speed passes through tempMoveSpeed, which DriftIntoHover and FlyLeg take
 * from speedCurve and scale by the frame time.
 */
#include "enemies/rotor/TroopHeliMoveBase.h"

#include "config/gen/battle_maps.h"

// The factor muti reaches just the LeftRightPos and AttackPos cases; the other points around the
// player use 1.
void TroopHeliMoveBase::SetDestination(DestinationType type, bool isLeft, float muti) {
  switch (type) {
    case DestinationType::MoveInPos1:
      des.destination = MoveInPoint();
      break;
    case DestinationType::StartLoopPos:
      // The side is inverted here, so a helicopter with isLeft set begins its loop on the opposite
      // side from its later points.
      des.destination = AroundPlayer(AirPlanePosType::StartLoopPos, !isLeft, 1);
      break;
    case DestinationType::ForwardLoopPos:
      des.destination = AroundPlayer(AirPlanePosType::ForwardLoopPos, isLeft, 1);
      break;
    case DestinationType::BehindPos:
      des.destination = BehindPoint(isLeft);
      break;
    case DestinationType::StartAttackPos:
      des.destination = AroundPlayer(AirPlanePosType::StartAttackPos, isLeft, 1);
      break;
    case DestinationType::ForwardTargetPos:
      des.destination = AroundPlayer(AirPlanePosType::ForwardTargetPos, isLeft, 1);
      break;
    case DestinationType::MoveOutPos:
      des.destination = MoveOutPoint(isLeft);
      break;
    case DestinationType::LeftRightPos:
      des.destination = AroundPlayer(AirPlanePosType::LeftRightPos, isLeft, muti);
      break;
    case DestinationType::AttackPos:
      des.destination = AroundPlayer(AirPlanePosType::AttackPos, isLeft, muti);
      break;
    case DestinationType::StartLandPos:
      des.destination = startLandPos;
      break;
    case DestinationType::DropSoldierPos:
      des.destination = DropSoldierPos;
      break;
    case DestinationType::TargetPos:
      // Without a target the previous destination stays in force.
      if (target) des.destination = target->Position() + Vector3(0, 15, 0);
      break;
    case DestinationType::DivePos:
      des.destination = GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos);
      break;
    // These two leave the destination as it was.
    case DestinationType::MoveInPos2:
    case DestinationType::FlyUpPos:
      break;
  }
}

void TroopHeliMoveBase::ResetFlight() {
  ResetRopeOnEnable();
  waitDropSoldier = false;
  // Must be cleared, because ApproachHoverAttack starts an attack only while this is false.
  attacked = false;
  flyUpHight = 0;
  flyUpValue = 0;
  oldMoveDir = Vector3::Zero();
  oldAngle = 1000;
}

void TroopHeliMoveBase::FaceDestination() {
  const Vector3 look = des.destination - myTrans->Position();
  // A direction of almost no length gives no usable rotation, so within 0.001 of the destination
  // the old facing is kept.
  if (look.SqrMagnitude() > 1e-6f) myTrans->SetRotation(Quaternion::LookRotation(look, Vector3::Up()));
}

// A house point takes precedence; otherwise the drop lies 50 degrees to one side of the target at
// 0.7 of the side leg's distance, so 100 becomes 70. With neither, the old point remains. The side
// leg is returned in each case.
AirPlaneMovePos TroopHeliMoveBase::PlaceDropPoint(bool isLeft) {
  const AirPlaneMovePos side = GetAirPlaneMovePos(CurrentMap.listPosMove, AirPlanePosType::LeftRightPos);
  if (std::optional<Vector3> house = HouseDropPoint(dropSoldierHight))
    DropSoldierPos = *house;
  else if (target)
    DropSoldierPos =
        TUtilities::GetPosAroundTarget(*target, isLeft ? -50.0f : 50.0f, 0.7f * PosDistance(side), dropSoldierHight);
  return side;
}

bool TroopHeliMoveBase::DriftIntoHover() {
  // Tests the speed left by the previous call, so the call in which the curve reaches zero still
  // returns true and the next one returns false.
  if (tempMoveSpeed <= 0) return false;
  tempMoveSpeed = speedCurve.GetCurveValue();
  myTrans->Translate(oldMoveDir * (tempMoveSpeed * Time::DeltaTime()));
  return true;
}

void TroopHeliMoveBase::ApproachHoverAttack() {
  const Approach flight = Flight();
  const float mv = moveSpeed;
  des.CalculatorDis(myTrans->Position());
  const float d = des.distance;
  // The two flags make each slowdown a single event. Starting inside the near mark skips the first
  // one.
  if (checkDis150 && d > flight.hoverNearMark && d < flight.hoverFarMark) {
    checkDis150 = false;
    Ramp(2, 0.5f * mv);
  } else if (d < flight.hoverNearMark) {
    if (checkDis110) {
      checkDis110 = false;
      Ramp(2, flight.hoverNearShare * mv);
    }
    // With a moveSpeed of 25 the attack waits until the speed is below 5.25.
    if (!attacked && tempMoveSpeed < 0.21f * mv) SetAttack(true);
  }
}

void TroopHeliMoveBase::FlyLeg(bool readCurve) {
  // When readCurve is false, the speed already in tempMoveSpeed is flown unchanged.
  if (readCurve) tempMoveSpeed = speedCurve.GetCurveValue();
  SetTempRotaSpeed(90, 10);
  Bank();
  // The step is taken before TurnToDestination, so the new turn first affects the next frame's
  // movement.
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TurnToDestination();
}
