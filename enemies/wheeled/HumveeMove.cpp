/*
 * Drives the car along the corners of m_Path, one step per BotMoveAction call, with pathIter as
 * the index of the corner it heads for. ReCalculatorPath2 replaces that path every 1.5 s, while
 * AttackMachineGun runs beside the driving as a coroutine. The two share isAttacking: it is set
 * when a burst starts and cleared on reaching a corner, not when the burst ends.
 */
#include "enemies/wheeled/HumveeMove.h"

#include "battle/enemy/TUtilities.h"

void HumveeMove::OnEnable() {
  CarMoveBase::OnEnable();
  isAttacking = false;
  if (machineGun) machineGun->SetLocalRotation(Quaternion::Identity());
  StartCoroutine(LookAtDestination());
  Invoke("CheckParent", 0.3f);
  InvokeRepeating("ReCalculatorPath2", 0.3f, 1.5f);
  if (EffectFire && EffectFire->ActiveSelf()) EffectFire->SetActive(false);
}

Routine HumveeMove::LookAtDestination() {
  co_await WaitForSeconds(0.5f);
  // Facing a destination not yet chosen would face nowhere.
  if (HasDestination(destination) && destination != myTrans->Position()) myTrans->LookAt(destination);
}

void HumveeMove::ReCalculatorPath2() {
  NavMeshPath fresh;
  // The new path goes into a local first, so a failed calculation leaves the old path and its
  // corner index in use.
  if (!RecalculateInto(fresh)) return;
  m_Path = fresh;
  pathIter = 1;
}

void HumveeMove::BotMoveAction() {
  const std::vector<Vector3>& corners = m_Path.Corners();
  if (corners.empty() || !botAgent) return;
  const int count = static_cast<int>(corners.size());
  if (pathIter < count) destination = corners[pathIter];
  CheckStuck();
  const Vector3 position = myTrans->Position();
  const float d = Vector3::Distance(position, destination);
  distanceFromMyTransToDesitnation = d;
  if (wheelLeftRotaY || wheelRightRotaY) RotaWheelY(Quaternion::LookRotation(destination - position));
  if (pathIter == count - 1) {
    // The gun turns on the whole last leg, also beyond kBurstDistance, so it can be on target when
    // the car comes near enough. Without a gun or a target no burst starts.
    const bool onTarget =
        machineGun && target &&
        TUtilities::RotaToTargetReturn(machineGun, target->Position(), 1.5f * rotaSpeed, kGunOnTarget);
    calculateMoveSpeed = tempMoveSpeed / 1.5f;
    if (d <= kBurstDistance && onTarget && !isAttacking) {
      isAttacking = true;
      StartCoroutine(AttackMachineGun());
    }
  } else {
    calculateMoveSpeed = tempMoveSpeed / 1.3f;
  }
  if (d <= botAgent->radius) {
    isAttacking = false;
    pathIter += 1;
    SetBotMove(nullptr);
    return;
  }
  const float dt = Time::DeltaTime();
  SetWheelRota();
  CalculateRotaSpeed(myTrans, destination, tempMoveSpeed, d, 135);
  countTimeSpeedUp += dt;
  // The turn rate is capped at 80 plus countTimeSpeedUp: with a RotaSpeed of 100 and a count of 5
  // the car turns at 85.
  TUtilities::RotaToTarget(myTrans, destination, std::min(RotaSpeed, countTimeSpeedUp + 80));
  botAgent->Move(moveDir * dt * calculateMoveSpeed);
}

Routine HumveeMove::AttackMachineGun() {
  for (int burst = 0; burst < 2; ++burst) {
    co_await WaitForSeconds(0.2f);
    // The hit goes with the flash being switched on, so without EffectFire the burst does no hits.
    // The two hits fall 0.2 s and 1.2 s after the start.
    if (EffectFire && !EffectFire->ActiveSelf()) {
      TUtilities::ProcessBulletsHitNonRaycast(botNet, 1);
      EffectFire->SetActive(true);
    }
    co_await WaitForSeconds(0.8f);
    if (EffectFire) EffectFire->SetActive(false);
  }
}

void HumveeMove::SetWheelRota() {
  const Quaternion spin = Quaternion::Euler(20, 0, 0);
  for (const Ref<Transform>& wheel : {wheelLeftRotaX, wheelRightRotaX, wheelBackRota})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}

bool HumveeMove::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<HumveeMove> table{{"ReCalculatorPath2", &HumveeMove::ReCalculatorPath2}};
  return table.Call(this, name, arg) || CarMoveBase::CallOperation(name, arg);
}

void HumveeEffect::MoveScriptDead(bool isByGun) {
  if (humveeMove) humveeMove->OnDead(isByGun);
}

void HumveeEffect::botDieByGun() {
  CarEffectBase::botDieByGun();
  SetStep(kDamaged, false);
}

void HumveeEffect::botDieByRocket() {
  CarEffectBase::botDieByRocket();
  SetStep(kDamaged, false);
}
