/*
 * Runs a state machine split in two: SetState tests whether the current point is reached and picks
 * the next state, while StateAction moves and tilts the body for that state. Both work on des and
 * the present speed, and SetDestination sets a new point with the turn rate to match. The drop
 * runs beside them as a coroutine: OpenDoorAndDrop, the inherited drop, then AfterDrop, whose
 * OnSpawnDone sets the machine moving again. The effect class reports a death through OnDead,
 * which starts the dive or ends the flight.
 */
#include "enemies/rotor/BoeingV22_Rope_Move.h"

#include <algorithm>
#include <cmath>

#include "enemies/air/BellUHFloatBody.h"

namespace {
constexpr float kDoorTime = 1;
constexpr float kPauseAfterDrop = 3.5f;
// Speed lost per second while gliding to a stop over the drop point: from 6 it takes 3 s.
constexpr float kGlideBrake = 2;
}  // namespace

void BoeingV22_Rope_Move::OnEnable() {
  AirPlaneMoveBase::OnEnable();
  ResetRopeOnEnable();
  currentState = state::ToMoveInPos;
  isReduceSpd = false;
  if (backDoor) backDoor->GetTransform()->SetLocalPosition(kDoorClosed);
}

void BoeingV22_Rope_Move::OnDisable() {
  // A pooled aircraft's next life must not be hidden by this one's pending removal.
  CancelInvoke();
  // A half-run OpenDoorAndDrop or AfterDrop could otherwise carry on and change currentState in
  // the next life.
  StopAllCoroutines();
}

bool BoeingV22_Rope_Move::CallOperation(std::string_view name, const OperationArg& arg) {
  // The string must match the one SetState gives to Invoke.
  static const OperationTable<BoeingV22_Rope_Move> table{{"HideBot", &BoeingV22_Rope_Move::HideBot}};
  return table.Call(this, name, arg) || AirPlaneMoveBase::CallOperation(name, arg);
}

void BoeingV22_Rope_Move::InitAirPlane() {
  TakeCarryList();
  if (totalBotSpawm > 0) {
    const bool right = IsRightOfPlayer();
    isInLeft = !right;
    SetDestination(DestinationType::MoveInPos, !right);
    currentState = state::ToMoveInPos;
  }
  // Built from the speed at this moment: with tempMoveSpeed 30 the keys are 8 at the start, 24 at
  // 1.8 s and 45 at 3 s.
  dropSpeed.SetCurveKeys({{0, 8}, {1.8f, 0.8f * tempMoveSpeed}, {3, 1.5f * tempMoveSpeed}}, true);
  const Vector3 look = des.destination - myTrans->Position();
  // A zero vector gives no heading, so an aircraft already at its destination keeps its rotation.
  if (look.SqrMagnitude() > 1e-6f) myTrans->SetRotation(Quaternion::LookRotation(look, Vector3::Up()));
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
}

void BoeingV22_Rope_Move::SetDestination(DestinationType type, bool isLeft, float) {
  switch (type) {
    case DestinationType::MoveInPos:
      des.destination = MoveInPoint();
      break;
    case DestinationType::DropSoldierPos:
      des.destination = dropSoldierPos;
      break;
    case DestinationType::BehindPos:
      des.destination = AroundPlayer(AirPlanePosType::BehindPos, isLeft, 1);
      break;
    case DestinationType::MoveOutPos:
      des.destination = AroundPlayer(AirPlanePosType::LeftRightPos, isLeft, 1);
      break;
    case DestinationType::DivePos:
      des.destination = GroundAlongDive(myTrans, diveDirOnDead, groundMask, landPos);
      break;
    case DestinationType::AttackPos:
    case DestinationType::FlyUpPos:
    case DestinationType::TargetPos:
      break;
  }
  // The turn rate that brings the nose round onto the new point along an arc at this speed; at
  // the point itself there is nothing to turn to and the rate stands.
  const Vector3 to = des.destination - myTrans->Position();
  const float distance = to.Magnitude();
  if (distance > 1e-3f) {
    // An arc that leaves along the nose and ends at the point has radius distance / (2 sin angle),
    // so the rate is 2 * speed * sin / distance in radians; 115 is about 2 * 57.3, for degrees.
    // Speed 30, distance 100 and 30 degrees give 17.25. Without the cap at 90 the sine would
    // shrink again for points behind, down to no turn at all for one straight behind.
    const float angle = std::min(Vector3::Angle(myTrans->Forward(), to), 90.0f);
    tempRotaSpeed = tempMoveSpeed * 115 / distance * std::sin(angle * 0.017453292f);
  }
}

void BoeingV22_Rope_Move::GetDropSoilderPos(bool isLeft) {
  if (std::optional<Vector3> house = HouseDropPoint(dropSoldierHeight)) {
    Vector3 toAircraft = myTrans->Position() - *house;
    toAircraft.y = 0;
    // The drop point lies 8 units from the house point toward the aircraft, measured level.
    // Straight above the house there is no such direction, and the zero vector leaves the house
    // point itself.
    const Vector3 dir = toAircraft.SqrMagnitude() > 1e-6f ? toAircraft.Normalized() : Vector3::Zero();
    dropSoldierPos = *house + dir * 8;
    return;
  }
  const AirPlaneMovePos side = GetAirPlaneMovePos(CurrentMap.listPosMove, AirPlanePosType::LeftRightPos);
  if (target)
    dropSoldierPos =
        TUtilities::GetPosAroundTarget(*target, isLeft ? -50.0f : 50.0f, 0.7f * PosDistance(side), dropSoldierHeight);
}

void BoeingV22_Rope_Move::SetState() {
  const bool right = IsRightOfPlayer();
  switch (currentState) {
    case state::ToMoveInPos:
      if (!des.ReachDestination(myTrans->Position(), 2, 60)) return;
      GetDropSoilderPos(right);
      SetDestination(DestinationType::DropSoldierPos, isInLeft);
      isReduceSpd = false;
      currentState = state::ToDropSoldierPos;
      return;
    case state::ToDropSoldierPos:
      if (des.ReachDestination(myTrans->Position(), 2, 60)) {
        StartCoroutine(OpenDoorAndDrop());
        currentState = state::WaitingDropSoldier;
      }
      // The flag lets the ramp start once per approach; without it each later call inside the
      // distance would start it again.
      if (des.distance < distanceToSlowDown && !isReduceSpd) {
        isReduceSpd = true;
        Ramp(3.5f, 0.2f * moveSpeed);
      }
      return;
    case state::ToBehindPos:
      if (!des.ReachDestination(myTrans->Position(), 2, 60)) return;
      SetDestination(DestinationType::MoveOutPos, right);
      currentState = state::ToMoveOut;
      return;
    case state::ToMoveOut:
      if (des.ReachDestination(myTrans->Position(), 2, 60)) Invoke("HideBot", 5);
      return;
    case state::WaitingDropSoldier:
    case state::OnDive:
    case state::OnDead:
      return;
  }
}

Routine BoeingV22_Rope_Move::OpenDoorAndDrop() {
  if (backDoor) Tween::MoveLocal(backDoor, kDoorOpen, kDoorTime);
  co_await WaitForSeconds(kDoorTime);
  // A death cancels the door's tween, and with it the drop.
  if (IsBotDead()) co_return;
  co_await StartSpawnBot();
}

void BoeingV22_Rope_Move::Fly() {
  Bank();
  myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * Time::DeltaTime()));
  TurnToDestination();
}

void BoeingV22_Rope_Move::StateAction() {
  const float dt = Time::DeltaTime();
  switch (currentState) {
    case state::ToMoveInPos:
    case state::ToMoveOut:
      TiltTo(0, 1);
      Fly();
      return;
    case state::ToDropSoldierPos: {
      SetTempRotaSpeed(90, 10);
      if (tempMoveSpeed > 0) {
        tempMoveSpeed = speedCurve.GetCurveValue();
        myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
      }
      const bool near = Vector3::Distance(myTrans->Position(), des.destination) < 50;
      // Close in, the tilt follows the speed: 30 gives the limit of -15, 6 gives -5 and 1 gives 0,
      // so the hull levels as it slows.
      TiltTo(near ? std::clamp(1 - tempMoveSpeed, -15.0f, 15.0f) : 0.0f, 1);
      Bank();
      TurnToDestination();
      return;
    }
    case state::WaitingDropSoldier:
      if (tempMoveSpeed > 0) {
        tempMoveSpeed = std::max(0.0f, tempMoveSpeed - kGlideBrake * dt);
        myTrans->Translate(Vector3::Forward() * (tempMoveSpeed * dt));
      }
      return;
    case state::ToBehindPos:
      SetTempRotaSpeed(90, 10);
      tempMoveSpeed = speedCurve.GetCurveValue();
      // The opposite tilt while speeding up: speed 10 gives 9, 16 or more gives the limit of 15,
      // and within 5 of moveSpeed the hull levels.
      TiltTo(tempMoveSpeed < moveSpeed - 5 ? std::clamp(tempMoveSpeed - 1, -15.0f, 15.0f) : 0.0f, 1);
      Fly();
      return;
    case state::OnDive:
      if (DiveStep(dropSpeed, headPos ? headPos->LocalPosition() : Vector3::Zero(),
                   tailPos ? tailPos->LocalPosition() : Vector3::Zero())) {
        // Leaving OnDive here makes this the last dive step, so the explosion is set off once.
        currentState = state::OnDead;
        if (effecSc) effecSc->HeliExplosion();
      }
      return;
    case state::OnDead:
      return;
  }
}

BoeingV22_Rope_Move::DropPlan BoeingV22_Rope_Move::Plan() const {
  DropPlan plan;
  plan.openWait = 0.5f;
  plan.bobBeforeOpenWait = true;
  plan.deadCheckAfterRope = false;
  plan.slideTime = 2;
  plan.rescaleNewKind = true;
  plan.plainStepWait = 0.3f;
  return plan;
}

Routine BoeingV22_Rope_Move::AfterDrop(float) {
  co_await WaitForSeconds(kPauseAfterDrop);
  // The aircraft can die during the pause; going on would overwrite OnDive or OnDead with
  // ToBehindPos.
  if (IsBotDead()) co_return;
  OnSpawnDone();
  RetractRope();
}

void BoeingV22_Rope_Move::OnSpawnDone() {
  speedCurve.SetCurveKeys({{0, 0}, {speedUpTime, moveSpeed}}, true);
  SetDestination(DestinationType::BehindPos, IsRightOfPlayer());
  currentState = state::ToBehindPos;
  if (backDoor) Tween::MoveLocal(backDoor, kDoorClosed, kDoorTime);
  des.ResetStartTime();
  if (floatBody) floatBody->StopFloat();
}

void BoeingV22_Rope_Move::OnDead(bool obj) {
  if (backDoor) Tween::Kill(backDoor);
  KillBotsOnRope();
  if (obj) {
    // Nothing explodes in this branch, because botDieByRocket sets off the explosion itself once
    // this call returns.
    currentState = state::OnDead;
  } else if (currentState == state::WaitingDropSoldier) {
    currentState = state::OnDead;
    if (effecSc) effecSc->HeliExplosion();
  } else {
    SetDestination(DestinationType::DivePos);
    currentState = state::OnDive;
    BeginDive();
  }
  KillBotNotSpawn();
}

void BoeingV22_Rope_Effect::botDieByGun() {
  SetStep(kDamaged, true);
  if (moveSc) moveSc->OnDead(false);
}

void BoeingV22_Rope_Effect::botDieByRocket() {
  if (moveSc) moveSc->OnDead(true);
  HeliExplosion();
}
