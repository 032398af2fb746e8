/*
 * Drives a car along a planned path, corner by corner. Each BotMoveAction call starts with
 * StepCorner, which takes the corner at pathIter as the destination and lets CheckStuck set
 * direction and speed; the car then turns, moves through the agent and spins its wheels, or moves
 * pathIter on once the corner is reached. After the last corner ArriveAtPathEnd ends the drive and
 * calls OnBotStoped. Body sways run beside this as steps in vehicleAction that remove themselves,
 * and ReCalculatorPath swaps in fresh paths.
 */
#include "enemies/vehicles/CarMoveBase.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/TUtilities.h"

using VelmorFW::EventDriven::Bind;

namespace {
float LastKeyTime(const AnimationCurve& curve) { return curve.Length() > 0 ? curve[curve.Length() - 1].time : 0; }
}  // namespace

void CarMoveBase::OnEnable() {
  if (botAgent) botAgent->SetEnabled(false);
  VehicleMoveBase::OnEnable();
  moveBack = false;
  checkStuckCountTime = 0;
  distanceToDestination = 1000;
  totalFlameCount = 3;
  bonusMoveSpeed = 1;
  InitAnimationCurve();
}

void CarMoveBase::OnDisable() {
  VehicleMoveBase::OnDisable();
  CancelInvoke();
}

void CarMoveBase::OnBotStoped() {
  OffSoundMove();
  StartRotaOnStop();
}

void CarMoveBase::RestartVehical() { SetBotMove(nullptr); }

void CarMoveBase::StartRotaOnStop() {
  // Both sways share countTime, so starting either one rewinds the clock.
  countTime = 0;
  vehicleAction.Add(Bind<&CarMoveBase::RoraOnStop>(this));
}

void CarMoveBase::StartRotaOnMove() {
  countTime = 0;
  vehicleAction.Add(Bind<&CarMoveBase::RoraOnMove>(this));
}

void CarMoveBase::RoraOnStop() {
  countTime += Time::DeltaTime();
  if (rotaStopBody)
    rotaStopBody->SetLocalRotation(
        Quaternion::Euler(rotaBodyOnStopX.Evaluate(countTime), rotaBodyOnStopY.Evaluate(countTime), 0));
  // The x curve alone sets the length of the sway; a longer y curve is cut off here.
  if (countTime > LastKeyTime(rotaBodyOnStopX)) vehicleAction.Remove(Bind<&CarMoveBase::RoraOnStop>(this));
}

void CarMoveBase::RoraOnMove() {
  // Without keys the sway ends before it touches the body, which keeps its rotation.
  if (rotaBodyOnMoveX.Length() == 0) {
    vehicleAction.Remove(Bind<&CarMoveBase::RoraOnMove>(this));
    return;
  }
  countTime += Time::DeltaTime();
  if (rotaStopBody) rotaStopBody->SetLocalRotation(Quaternion::Euler(rotaBodyOnMoveX.Evaluate(countTime), 0, 0));
  if (countTime > LastKeyTime(rotaBodyOnMoveX)) vehicleAction.Remove(Bind<&CarMoveBase::RoraOnMove>(this));
}

void CarMoveBase::OnNoPath() { botNet->BotTakeDamage(true, 1, kForcedKillDamage, false); }

void CarMoveBase::StartRecalculation() { StartCoroutine(ReCalculatorPath()); }

Routine CarMoveBase::ReCalculatorPath() {
  while (reCalcuratorPath) {
    co_await WaitForSeconds(1.5f);
    NavMeshPath fresh;
    // Planning into a separate path keeps the car on its current one when this fails. Corner 0 is
    // where a path starts, so driving goes on at corner 1.
    if (RecalculateInto(fresh)) {
      pathIter = 1;
      m_Path = fresh;
    }
  }
}

bool CarMoveBase::StepCorner(CornerRules rules) {
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty() || !botAgent) {
    if (rules.chooseNextWhenDone) SetBotMove(nullptr);
    return false;
  }
  if (pathIter >= static_cast<int>(corners.size())) {
    destination = {kNone, kNone, kNone};
    if (botAgent->Enabled()) botAgent->SetIsStopped(true);
    if (rules.chooseNextWhenDone) SetBotMove(nullptr);
    return false;
  }
  destination = corners[pathIter];
  // pathIter stays put, so the same corner is looked at again on the next call.
  if (rules.skipEndlessCorner && std::isinf(destination.x)) return false;
  CheckStuck();
  return true;
}

void CarMoveBase::ArriveAtPathEnd() {
  RemoveDrive();
  destination = {kNone, kNone, kNone};
  if (botAgent->Enabled()) botAgent->SetIsStopped(true);
  distanceToDestination = 1000;
  // Comes last because an override may start the next drive at once, which the resets above would
  // then undo.
  OnBotStoped();
}

void CarMoveBase::SteerToward(Vector3 corner, float dt) {
  Vector3 toward = corner - myTrans->Position();
  toward.y = 0;
  if (toward.SqrMagnitude() < 1e-6f) return;
  const float maxTurn = std::min(moveSpeed + 3 * countTimeSpeedUp, 60.0f) * dt;
  const Quaternion heading =
      Quaternion::LookRotation(Vector3::RotateTowards(myTrans->Forward(), toward.Normalized(), maxTurn, 0));
  // The wheels go first: their angle is the gap between heading and body, which the next line
  // narrows.
  RotaWheelY(heading);
  myTrans->SetRotation(Quaternion::Slerp(myTrans->Rotation(), heading, 2 * dt));
}

void CarMoveBase::BotMoveAction() {
  if (!StepCorner({})) return;
  const int count = static_cast<int>(m_Path.Corners().size());
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  // The steering look is only worth working out for a car with steered wheels.
  if (wheelLeftRotaY || wheelRightRotaY) RotaWheelY(Quaternion::LookRotation(destination - position));
  const float dt = Time::DeltaTime();
  if (d > botAgent->radius + 0.1f) {
    // Corners before the last read the slow-down curve at 10000, so the real distance shapes the
    // speed only on the last leg.
    const float s = tempMoveSpeed * SlowDownByDistance.Evaluate(pathIter == count - 1 ? d : 10000) *
                    speedUpOnStartMove.Evaluate(countTimeSpeedUp);
    countTimeSpeedUp += dt;
    movement = moveDir * dt * s;
    CalculateRotaSpeed(myTrans, destination, tempMoveSpeed, d, 135);
    TUtilities::RotaToTarget(myTrans, destination, std::min(RotaSpeed, countTimeSpeedUp + 80));
    // A drifting car closes part of the gap to the wanted movement each frame: 4 percent with
    // driftValue 2 and a frame of 0.02 s.
    moveforce = moveDrift ? moveforce + (movement - moveforce) * Mathf::Clamp01(driftValue * dt) : movement;
    botAgent->Move(moveforce);
    SetWheelRota();
    return;
  }
  pathIter += 1;
  if (pathIter >= count) ArriveAtPathEnd();
}

void CarMoveBase::CalculateRotaSpeed(const Ref<Transform>& trans, Vector3 targetPos, float currentMoveSpeed,
                                     float distanceToDes, float campAngle) {
  countFrameCalculateRotaSpeed += 1;
  // With the default of 15 the speed is worked out on every 16th call; the counter starts at 1000
  // so that the first call does it too.
  if (countFrameCalculateRotaSpeed <= numberFrameReCalculatelRotaSpeed) return;
  countFrameCalculateRotaSpeed = 0;
  const float a = Vector3::Angle(trans->Forward(), targetPos - trans->Position());
  // Speed 4 at distance 10 gives 46 for a corner at 90 degrees. The cap of 135 keeps the sine at
  // 0.71 or more beyond that angle, so a corner straight behind still gets about 32.5 instead of
  // 0.
  RotaSpeed = currentMoveSpeed * 115 / distanceToDes * std::sin(std::min(a, campAngle) * Mathf::Deg2Rad);
}

void CarMoveBase::InitCheckStuckValue() {
  moveBack = false;
  distanceToDestination = 1000;
  totalFlameCount = 3;
}

void CarMoveBase::CheckStuck() {
  checkStuckCountTime += Time::DeltaTime();
  if (checkStuckCountTime > totalFlameCount) {
    const float q = (myTrans->Position() - endDestination).SqrMagnitude();
    // Both readings are squared distances. With a threshold of 16, going from 20 to 19.7 changes
    // them by about 12 and counts as stuck, while 19 changes them by 39 and counts as progress.
    // The stored reading is renewed here only on progress, so slow gains add up.
    if (std::fabs(distanceToDestination - q) < distanceCheckStruck) {
      if (moveBack) {
        moveBack = false;
      } else {
        moveBack = true;
        tempMoveSpeed = 0.5f;
      }
      totalFlameCount = 2;
    } else {
      if (moveBack) tempMoveSpeed = 0.5f;
      moveBack = false;
      totalFlameCount = 1.5f;
      distanceToDestination = q;
    }
    checkStuckCountTime = 0;
  }
  moveDir = moveBack ? -myTrans->Forward() : myTrans->Forward();
  tempMoveSpeed = std::min(tempMoveSpeed + 0.07f, moveSpeed);
}

void CarMoveBase::RotaWheelY(Quaternion newRot) {
  float s = Mathf::DeltaAngle(myTrans->LocalEulerAngles().y, newRot.EulerAngles().y);
  // In reverse the steer is flipped and halved: a gap of 40 degrees gives -20, where driving
  // forward clamps it to 30.
  if (moveBack) s *= -0.5f;
  const Quaternion steer = Quaternion::Euler(0, std::clamp(s, -30.0f, 30.0f), 0);
  const float t = Time::DeltaTime() * 3;
  for (const Ref<Transform>& pivot : {wheelLeftRotaY, wheelRightRotaY})
    if (pivot) pivot->SetLocalRotation(Quaternion::Slerp(pivot->LocalRotation(), steer, t));
}

void CarMoveBase::SetWheelRota() { SetWheelRota(1); }

void CarMoveBase::SetWheelRota(float endSpeed) {
  if (wheelChain && wheelChain->GetMaterial())
    wheelChain->GetMaterial()->SetTextureOffset("_MainTex", {0, Time::TimeSinceLevelLoad() * -0.5f});
  if (!wheelBehindX && !wheelLeftRotaX && !wheelRightRotaX) return;
  const Quaternion spin = Quaternion::Euler(endSpeed * 5, 0, 0);
  for (const Ref<Transform>& wheel : {wheelBehindX, wheelLeftRotaX, wheelRightRotaX})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}
