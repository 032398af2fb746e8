#include "enemies/vehicles/CarMoveBase.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotRandom.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "engine/tween/Tween.h"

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

void CarMoveBase::InitVehical() {
  VehicleMoveBase::InitVehical();
  if (botNet && botNet->state && botNet->state->enemyStats && botNet->state->enemyStats->moveSpeed != 0) {
    moveSpeed = botNet->state->enemyStats->moveSpeed;
    tempMoveSpeed = moveSpeed;
  }
}

void CarMoveBase::InitAnimationCurve() {
  if (speedUpOnStartMove.Length() == 0) speedUpOnStartMove = AnimationCurve{{0, 0}, {1.5f, 1}};
  if (SlowDownByDistance.Length() == 0) SlowDownByDistance = AnimationCurve{{3, 0.4f}, {8, 1}};
}

void CarMoveBase::SetMoveSpeed(float inputSpeed) {
  if (speedUpOnStartMove.Length() == 0) return;
  const int last = speedUpOnStartMove.Length() - 1;
  Keyframe k = speedUpOnStartMove[last];
  k.time = 2;
  k.value = inputSpeed;
  speedUpOnStartMove.MoveKey(last, k);
}

void CarMoveBase::CheckParent() {
  if (myTrans && myTrans->Parent()) {
    Invoke("CheckParent", 0.1f);
    return;
  }
  if (!IsBotDead() && botAgent) botAgent->SetEnabled(true);
  SetBotMove(nullptr);
  StartCoroutine(ReCalculatorPath());
}

void CarMoveBase::OnBotStoped() {
  OffSoundMove();
  StartRotaOnStop();
}

void CarMoveBase::StopVehical() {
  if (!attackCoroutine.IsNull()) StopCoroutine(attackCoroutine);
  vehicleAction.Clear();
}

void CarMoveBase::RestartVehical() { SetBotMove(nullptr); }

void CarMoveBase::StartRotaOnStop() {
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
  if (countTime > LastKeyTime(rotaBodyOnStopX)) vehicleAction.Remove(Bind<&CarMoveBase::RoraOnStop>(this));
}

void CarMoveBase::RoraOnMove() {
  if (rotaBodyOnMoveX.Length() == 0) {
    vehicleAction.Remove(Bind<&CarMoveBase::RoraOnMove>(this));
    return;
  }
  countTime += Time::DeltaTime();
  if (rotaStopBody) rotaStopBody->SetLocalRotation(Quaternion::Euler(rotaBodyOnMoveX.Evaluate(countTime), 0, 0));
  if (countTime > LastKeyTime(rotaBodyOnMoveX)) vehicleAction.Remove(Bind<&CarMoveBase::RoraOnMove>(this));
}

std::vector<Ref<BotNetwork>> CarMoveBase::SameKindBots() {
  std::vector<Ref<BotNetwork>> same;
  Ref<BotManager> manager = BotManager::Instance();
  Ref<Korvane::ConfigData::Models::EnemyStats> own = botNet ? botNet->Kind() : nullptr;
  if (!manager || !own) return same;
  for (const Ref<BotNetwork>& b : manager->Bots)
    if (b && !b->Dead && b->Kind() && b->Kind()->Type == own->Type) same.push_back(b);
  return same;
}

void CarMoveBase::SetBotMove(const Ref<Vector3D>& inputDestination) {
  if (IsBotDead() || !BotManager::Instance()) return;
  std::optional<Vector3> wanted =
      inputDestination ? std::optional<Vector3>(VelmorExtensions::ToVector3(inputDestination))
                       : TUtilities::GetBotDestinations(botNet, Bind<&CarMoveBase::SameKindBots>(this), 20, 0.7f);
  // No destination (a house without any), too near, or no agent to drive with: try again later.
  if (!wanted || (*wanted - myTrans->Position()).SqrMagnitude() < distanceCheckNearDestination || !botAgent ||
      !botAgent->Enabled()) {
    SetBotMoveDelay(1, nullptr);
    return;
  }
  m_Path = NavMeshPath();
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(*wanted, hit, 3, NavMesh::AllAreas)) {
    SetBotMoveDelay(1, nullptr);
    return;
  }
  endDestination = hit.position;
  if (botAgent->Enabled()) botAgent->SetIsStopped(false);
  CalculatePath();
  // A car that found no path has just killed itself: it starts no drive.
  if (IsBotDead()) return;
  countTimeSpeedUp = 0;
  const bool driving = !vehicleAction.Empty();
  StartRotaOnMove();
  if (driving && vehicleAction.Contains("BotMoveAction")) return;
  vehicleAction.Add(Bind<&CarMoveBase::BotMoveAction>(this));
  OnSoundMove();
}

void CarMoveBase::SetBotMoveDelay(float delayTime, const Ref<Vector3D>& destinations) {
  StartCoroutine(SetBotMoveDelayTask(delayTime, destinations));
}

Routine CarMoveBase::SetBotMoveDelayTask(float delayTime, Ref<Vector3D> destinations) {
  co_await WaitForSeconds(delayTime);
  SetBotMove(destinations);
}

void CarMoveBase::CalculatePath() {
  if (IsBotDead() || !botAgent) return;
  if (!botAgent->Enabled()) {
    NavMeshHit near;
    if (NavMesh::SamplePosition(myTrans->Position(), near, 5, NavMesh::AllAreas)) {
      myTrans->SetPosition(near.position);
      botAgent->SetEnabled(false);
      if (!IsBotDead()) botAgent->SetEnabled(true);
    }
    if (!botAgent->Enabled()) botAgent->SetEnabled(true);
    SetBotMove(nullptr);
    return;
  }
  if (!botAgent->IsOnNavMesh() || botAgent->IsStopped()) return;
  m_Path = NavMeshPath();
  for (int attempt = 1; attempt <= kPathAttempts; ++attempt) {
    // Only a complete path counts: a partial one ends at the edge of the car's part of the mesh,
    // short of a destination it can never reach.
    const bool found =
        botAgent->CalculatePath(endDestination, m_Path) && m_Path.Status() == NavMeshPathStatus::PathComplete;
    if (found) {
      pathIter = 1;
      OnCalculatePathSuccess();
      break;
    }
    m_Path.ClearCorners();
    const float heading = BotRandom().Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const Vector3 direction{std::sin(heading), 0, std::cos(heading)};
    const Vector3 moved = endDestination + direction * static_cast<float>(BotRandom().Range(3, 5));
    NavMeshHit hit;
    if (NavMesh::SamplePosition(moved, hit, 6, NavMesh::AllAreas)) endDestination = hit.position;
  }
  if (m_Path.Corners().empty()) botNet->BotTakeDamage(true, 1, kForcedKillDamage, false);
}

Routine CarMoveBase::ReCalculatorPath() {
  while (reCalcuratorPath) {
    co_await WaitForSeconds(1.5f);
    if (IsBotDead() || !botAgent || !botAgent->Enabled() || !botAgent->IsOnNavMesh() || botAgent->IsStopped() ||
        !(endDestination.y < 1000) || myTrans->Parent())
      continue;
    NavMeshPath fresh;
    if (botAgent->CalculatePath(endDestination, fresh) && fresh.Status() == NavMeshPathStatus::PathComplete) {
      pathIter = 1;
      m_Path = fresh;
    }
  }
}

void CarMoveBase::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty()) {
    SetBotMove(nullptr);
    return;
  }
  const int count = static_cast<int>(corners.size());
  if (pathIter >= count) {
    destination = {kNone, kNone, kNone};
    if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(true);
    SetBotMove(nullptr);
    return;
  }
  destination = corners[pathIter];
  if (std::isinf(destination.x)) return;
  CheckStuck();
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  RotaWheelY(Quaternion::LookRotation(destination - position));
  const float dt = Time::DeltaTime();
  if (d > botAgent->radius + 0.1f) {
    const float s = tempMoveSpeed * SlowDownByDistance.Evaluate(pathIter == count - 1 ? d : 10000) *
                    speedUpOnStartMove.Evaluate(countTimeSpeedUp);
    countTimeSpeedUp += dt;
    movement = moveDir * dt * s;
    CalculateRotaSpeed(myTrans, destination, tempMoveSpeed, d, 135);
    TUtilities::RotaToTarget(myTrans, destination, std::min(RotaSpeed, countTimeSpeedUp + 80));
    moveforce = moveDrift ? moveforce + (movement - moveforce) * Mathf::Clamp01(driftValue * dt) : movement;
    botAgent->Move(moveforce);
    SetWheelRota();
    return;
  }
  pathIter += 1;
  if (pathIter >= count) {
    vehicleAction.Remove(Bind<&CarMoveBase::BotMoveAction>(this));
    destination = {kNone, kNone, kNone};
    if (botAgent->Enabled()) botAgent->SetIsStopped(true);
    distanceToDestination = 1000;
    OnBotStoped();
  }
}

void CarMoveBase::CalculateRotaSpeed(const Ref<Transform>& trans, Vector3 targetPos, float currentMoveSpeed,
                                     float distanceToDes, float campAngle) {
  countFrameCalculateRotaSpeed += 1;
  if (countFrameCalculateRotaSpeed <= numberFrameReCalculatelRotaSpeed) return;
  countFrameCalculateRotaSpeed = 0;
  const float a = Vector3::Angle(trans->Forward(), targetPos - trans->Position());
  RotaSpeed = currentMoveSpeed * 115 / distanceToDes * std::sin(std::min(a, campAngle) * Mathf::Deg2Rad);
}

float CarMoveBase::CaculatorRotaSpeedByDistance(float rotaSpeedIn, float currentDistance, float maxRotaAdd) const {
  return currentDistance < maxRotaAdd / 2 ? rotaSpeedIn + (maxRotaAdd - 2 * currentDistance) : rotaSpeedIn;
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
  const Quaternion spin = Quaternion::Euler(endSpeed * 5, 0, 0);
  for (const Ref<Transform>& wheel : {wheelBehindX, wheelLeftRotaX, wheelRightRotaX})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}

void CarMoveBase::OnSoundMove() {
  if (!audioSource1 || !(audioSource1->Volume() < 0.7f)) return;
  audioSource1->SetVolume(audioSource1->Volume() + 0.05f);
  Invoke("OnSoundMove", 0.1f);
}

void CarMoveBase::OffSoundMove() {
  if (!audioSource1 || !(audioSource1->Volume() > 0)) return;
  audioSource1->SetVolume(audioSource1->Volume() - 0.1f);
  Invoke("OffSoundMove", 0.1f);
}

void CarMoveBase::MuteSound() {
  if (audioSource1 && audioSource1->Volume() > 0) audioSource1->SetVolume(0);
}

void CarMoveBase::OnDead(bool) {
  Tween::Kill(GetGameObject());
  vehicleAction.Clear();
  if (botAgent) botAgent->SetEnabled(false);
}

bool CarMoveBase::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<CarMoveBase> table{{"CheckParent", &CarMoveBase::CheckParent},
                                                 {"OnSoundMove", &CarMoveBase::OnSoundMove},
                                                 {"OffSoundMove", &CarMoveBase::OffSoundMove}};
  return table.Call(this, name, arg) || VehicleMoveBase::CallOperation(name, arg);
}
