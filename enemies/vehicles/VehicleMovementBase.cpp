/*
 * Drives a wheeled vehicle along a path, one corner at a time. Each frame BotMoveAction picks the
 * corner, turns the body toward it, has CalculateMoveVector derive speed and displacement from the
 * speed state, then moves the agent and spins the wheels. CheckStuck can switch that state to
 * backing up, which leads into speeding up and full speed without outside help. pathIter,
 * destination and isLastPath describe the same corner, so code that replaces m_Path has to bring
 * all three in line.
 */
#include "enemies/vehicles/VehicleMovementBase.h"

#include <algorithm>
#include <cmath>

#include "enemies/vehicles/ShakeBodyCarTank.h"

VehicleMovementBase::VehicleMovementBase() {
  TurnAroundSpeed = 45;
  reCalcuratorPath = true;
  distanceCheckNearDestination = 100;
}

void VehicleMovementBase::SetCarState(CarState state) {
  switch (state) {
    case CarState::Normal:
    case CarState::SlowDown:
      SpeedChangeValue = 1;
      break;
    case CarState::SpeedUp:
      SpeedChangeValue = 0;
      break;
    case CarState::Stuck:
      SpeedChangeValue = 0.2f;
      break;
  }
  carState_ = state;
}

void VehicleMovementBase::OnEnable() {
  if (!rotaPivot) rotaPivot = GetTransform();
  GetComponentAndValue();
  if (botAgent) botAgent->SetEnabled(false);
  VehicleMoveBase::OnEnable();
  InitCheckStuckValue();
  noPathCount = 0;
  bonusMoveSpeed = 1;
  InitAnimationCurve();
}

void VehicleMovementBase::GetComponentAndValue() {
  if (!botNet) botNet = GetComponent<BotNetwork>();
  if (!botAgent) botAgent = GetComponent<NavMeshAgent>();
  if (!shakeBody) shakeBody = GetComponent<ShakeBodyCarTank>();
  if (shakeBody) return;
  shakeBody = GetGameObject()->AddComponent<ShakeBodyCarTank>();
  shakeBody->GenerateBaseCurve();
}

void VehicleMovementBase::InitVehical() {
  PathVehicleBase::InitVehical();
  // Squared because CheckStuck compares it with a difference of squared distances. A moveSpeed of
  // 10 gives 3 * 3 = 9.
  distanceCheckStruck = (moveSpeed * 0.3f) * (moveSpeed * 0.3f);
}

void VehicleMovementBase::StartRecalculation() {
  if (reCalcuratorPath) Invoke("ReCalculatorPath", reCalcuratorRate);
}

void VehicleMovementBase::OnBotStoped() {
  OffSoundMove();
  StartShakeOnStop();
}

void VehicleMovementBase::StartShakeOnStop() {
  if (shakeBody) shakeBody->StartShakeOnStop();
}

void VehicleMovementBase::StartShakeOnMove() {
  if (shakeBody) shakeBody->StartShakeOnMove();
}

void VehicleMovementBase::StartShakeOnFire() {
  if (shakeBody) shakeBody->StartShakeOnFire();
}

void VehicleMovementBase::OnDriveChosen() {
  isLastPath = false;
  StartShakeOnMove();
}

void VehicleMovementBase::OnDriveStarted() {
  SpeedChangeValue = 0;
  SetCarState(CarState::SpeedUp);
}

void VehicleMovementBase::TakeFirstCorner() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  // Corner 0 is the start, so driving begins at corner 1. With fewer than two corners, destination
  // and isLastPath keep their values.
  if (corners.size() <= 1) return;
  destination = corners[1];
  isLastPath = corners.size() == 2;
}

void VehicleMovementBase::CalculatePath() {
  PathVehicleBase::CalculatePath();
  // Leaving here keeps noPathCount as it stands, so failures in a row add up; a path with corners
  // starts the count afresh.
  if (noPathFound_) return;
  if (!m_Path.Corners().empty()) noPathCount = 0;
  TakeFirstCorner();
}

void VehicleMovementBase::OnNoPath() {
  // No drive runs on an empty path: it would search again next frame.
  RemoveDrive();
  // With kNoPathRetries at 3, the first and second failure each ask for a new move after a delay,
  // and the third deals the killing damage.
  if (++noPathCount >= kNoPathRetries) {
    botNet->BotTakeDamage(true, 1, kForcedKillDamage, false);
    return;
  }
  SetBotMoveDelay(1, nullptr);
}

void VehicleMovementBase::ReCalculatorPath() {
  NavMeshPath fresh;
  // The search fills a local path, so a failed one leaves the vehicle on its present path.
  // pathIter returns to 1 to match TakeFirstCorner.
  if (RecalculateInto(fresh)) {
    pathIter = 1;
    m_Path = fresh;
    TakeFirstCorner();
  }
  if (!IsBotDead()) Invoke("ReCalculatorPath", reCalcuratorRate);
}

void VehicleMovementBase::OnLastCornerReached() {
  // The old drive is removed and the destination cleared before OnBotStoped, because an override
  // may start a new drive, which later cleanup would undo.
  RemoveDrive();
  destination = {kNone, kNone, kNone};
  if (botAgent->Enabled()) botAgent->SetIsStopped(true);
  distanceToDestination = 1000;
  OnBotStoped();
}

void VehicleMovementBase::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty()) return OnEmptyPath();
  const int count = static_cast<int>(corners.size());
  if (pathIter >= count) {
    destination = {kNone, kNone, kNone};
    if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(true);
    return OnPastLastCorner();
  }
  if (destination.x >= 100000) return;
  const Vector3 position = myTrans->Position();
  distanceToDes = Vector3::Distance(position, destination);
  RotaWheelY(Quaternion::LookRotation(destination - position));
  // A reached corner hands over to the next in the same frame. With three corners, reaching corner
  // 1 makes corner 2 the last leg; reaching corner 2 raises pathIter to 3 and ends the drive.
  if (distanceToDes < botAgent->radius + 0.1f) {
    pathIter += 1;
    if (pathIter >= count) return OnLastCornerReached();
    destination = corners[pathIter];
    isLastPath = pathIter == count - 1;
  }
  OnLegFrame();
  // The turn comes first because the displacement follows the new forward. corners is not read
  // past this point, since an override of CalculateMoveVector may replace m_Path.
  CarRotaToTarget(destination);
  CalculateMoveVector();
  botAgent->Move(moveforce);
  SetWheelRota(endSpeed);
}

void VehicleMovementBase::CalculateMoveVector() {
  const float dt = Time::DeltaTime();
  CheckStuck();
  switch (carState_) {
    case CarState::Normal:
      endSpeed = moveSpeed;
      break;
    case CarState::SlowDown:
      if (SpeedChangeValue > 0.4f) SpeedChangeValue -= 0.3f * dt;
      endSpeed = moveSpeed * SpeedChangeValue;
      break;
    case CarState::SpeedUp:
      SpeedChangeValue += 0.3f * dt;
      endSpeed = moveSpeed * SpeedChangeValue;
      if (SpeedChangeValue >= 1) SetCarState(CarState::Normal);
      break;
    case CarState::Stuck:
      // Backs up for about 1.5 seconds while the factor climbs from 0.2 past 0.5. SetCarState then
      // zeroes it, so the changeover frame has no speed.
      if (SpeedChangeValue <= 0.5f) {
        SpeedChangeValue += 0.2f * dt;
      } else {
        SetCarState(CarState::SpeedUp);
      }
      endSpeed = -(moveSpeed * SpeedChangeValue);
      break;
  }
  if (isLastPath) endSpeed *= SlowDownByDistance.Evaluate(distanceToDes);
  ApplyMove(endSpeed);
}

void VehicleMovementBase::ApplyMove(float speed) {
  const float dt = Time::DeltaTime();
  countTimeSpeedUp += dt;
  movement = myTrans->Forward() * dt * speed;
  moveforce = moveDrift ? moveforce + (movement - moveforce) * Mathf::Clamp01(driftValue * dt) : movement;
}

void VehicleMovementBase::CarRotaToTarget(Vector3 target) {
  const Vector3 p = myTrans->InverseTransformPoint(target);
  saveInversePoint = p;
  // The dead zone of 0.2 to either side keeps the body from swinging about a corner ahead. Behind
  // the vehicle it is zero, so a corner straight behind still starts a turn.
  CheckXPos = p.z > 0 ? 0.2f : 0;
  const float step = TurnAroundSpeed * Time::DeltaTime();
  const Vector3 pivot = rotaPivot ? rotaPivot->Position() : myTrans->Position();
  if (p.x > CheckXPos) {
    myTrans->RotateAround(pivot, myTrans->Up(), step);
  } else if (p.x <= -CheckXPos) {
    myTrans->RotateAround(pivot, myTrans->Up(), -step);
  }
}

void VehicleMovementBase::CalculateRotaSpeed(const Ref<Transform>& trans, Vector3 targetPos, float currentMoveSpeed,
                                             float distanceToDestination, float campAngle) {
  // The sine falls to zero at 180 degrees, so the cap matters for corners behind: with a campAngle
  // of 135 it stays at 0.71 beyond that. Speed 10, distance 5 and angle 120 give 230 * 0.87, about
  // 199.
  angleOfTarget = Vector3::Angle(trans->Forward(), targetPos - trans->Position());
  RequestRotaSpeed =
      currentMoveSpeed * 115 / distanceToDestination * std::sin(std::min(angleOfTarget, campAngle) * Mathf::Deg2Rad);
}

void VehicleMovementBase::InitCheckStuckValue() {
  checkStuckRotaCountFrame = 0;
  checkStuckPosCountFrame = 0;
  distanceToDestination = 10000;
}

void VehicleMovementBase::CheckStuck() {
  if (carState_ != CarState::Normal) return;
  checkStuckRotaCountFrame += 1;
  checkStuckPosCountFrame += 1;
  if (static_cast<float>(checkStuckRotaCountFrame) > frameRotaRate) {
    CalculateRotaSpeed(myTrans, destination, endSpeed, distanceToDes, 135);
    checkStuckRotaCountFrame = 0;
    // The corner is behind the vehicle and too close to turn into.
    if (RequestRotaSpeed > 2 * TurnAroundSpeed && angleOfTarget > 90) {
      SetCarState(CarState::Stuck);
      return;
    }
  }
  if (static_cast<float>(checkStuckPosCountFrame) > framePosRate) {
    // Compares the squared distance to the end with the previous sample. With a limit of 9, going
    // from 400 to 395 counts as stuck, while 400 to 380 becomes the new sample.
    const float q = (myTrans->Position() - endDestination).SqrMagnitude();
    if (std::fabs(distanceToDestination - q) < distanceCheckStruck) {
      SetCarState(CarState::Stuck);
      distanceToDestination = 10000;
    } else {
      distanceToDestination = q;
    }
    checkStuckPosCountFrame = 0;
  }
}

void VehicleMovementBase::RotaWheelY(Quaternion newRot) {
  if (!wheelControll || wheelControll->wheelRotaY.empty()) return;
  float s = Mathf::DeltaAngle(myTrans->LocalEulerAngles().y, newRot.EulerAngles().y);
  // Backing up steers the opposite way at half the angle: 40 degrees becomes -20, before the
  // clamp.
  if (carState_ == CarState::Stuck) s *= -0.5f;
  const WheelControll& w = *wheelControll;
  const Ref<Transform>& first = w.wheelRotaY.front();
  if (!first) return;
  const Quaternion steer = Quaternion::Euler(0, std::clamp(s, -w.clampAngleY, w.clampAngleY), 0);
  first->SetLocalRotation(Quaternion::Slerp(first->LocalRotation(), steer, w.ratioSpeedY * Time::DeltaTime()));
  for (size_t i = 1; i < w.wheelRotaY.size(); ++i)
    if (w.wheelRotaY[i]) w.wheelRotaY[i]->SetLocalRotation(first->LocalRotation());
}

void VehicleMovementBase::SetWheelRota(float speed) {
  if (!wheelControll) return;
  const WheelControll& w = *wheelControll;
  if (w.wheelChain && w.wheelChain->GetMaterial())
    w.wheelChain->GetMaterial()->SetTextureOffset("_MainTex", {0, Time::TimeSinceLevelLoad() * -0.5f});
  if (w.wheelRotaX.empty() || !w.wheelRotaX.front()) return;
  const Ref<Transform>& first = w.wheelRotaX.front();
  // Multiplying onto the present rotation adds up the spin frame by frame; a negative speed rolls
  // the wheels backward.
  first->SetLocalRotation(first->LocalRotation() * Quaternion::Euler(w.ratioSpeedX * speed, 0, 0));
  for (size_t i = 1; i < w.wheelRotaX.size(); ++i)
    if (w.wheelRotaX[i]) w.wheelRotaX[i]->SetLocalRotation(first->LocalRotation());
}

bool VehicleMovementBase::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<VehicleMovementBase> table{{"ReCalculatorPath", &VehicleMovementBase::ReCalculatorPath}};
  return table.Call(this, name, arg) || PathVehicleBase::CallOperation(name, arg);
}
