/*
 * Sails a warship to its attack point and, once it has stopped there, turns its turret and fires
 * salvos. The base class sets speed and salvo timing from the enemy's statistics when enabled,
 * checks the route on a timer and decides when a salvo may begin. Each ship kind supplies the
 * salvo as a coroutine. The flag Atk links the two: the coroutine clears it at the start and sets
 * it again after the pause, so salvos do not overlap.
 */
#include "enemies/boats/PatrolShips.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr float kRouteCheckEvery = 5;
constexpr float kOffPointSqr = 200;  // (14.14 m)^2
constexpr float kAimTolerance = 3;

// Shots (or launcher passes) of a salvo: attackDuration / attackRate, compared as a float so that
// 2.5 gives three. A rate that is not positive gives one: the quotient would be infinite or NaN.
float SalvoCount(float attackDuration, float attackRate) {
  // The negated comparison also catches NaN. The salvo loops run while the index is below the
  // result: 5 / 2 = 2.5 lets 0, 1 and 2 through, and a duration of 0 fires nothing.
  if (!(attackRate > 0)) return 1;
  const float n = attackDuration / attackRate;
  return std::isfinite(n) ? n : 1;
}
}  // namespace

void PatrolShipMove::OnEnable() {
  // A salvo that ended early leaves this false, and a reused ship would then never fire.
  Atk = true;
  Ref<Korvane::ConfigData::Models::EnemyStats> kind = botNet ? botNet->Kind() : nullptr;
  if (kind) {
    numberCannonOnTurn = SalvoCount(kind->attackDuration, kind->attackRate);
    if (kind->TurretAttribute) {
      FireEachTurnDelay = kind->TurretAttribute->DelayAttack;
      fireDelay = kind->TurretAttribute->DelayTime;
    }
  }
  if (botAgent && kind) botAgent->speed = kind->moveSpeed;
  VehicleMoveBase::OnEnable();
  Vector3 goal;
  // Off the mesh no goal is set now; the timed route check tries again later.
  if (botAgent && botAgent->IsOnNavMesh() && AttackPoint(goal)) botAgent->SetDestination(goal);
  vehicleAction.Add(Bind<&PatrolShipMove::BotMoveAction>(this));
}

void PatrolShipMove::Update() {
  VehicleMoveBase::Update();
  timecheck += Time::DeltaTime();
  if (timecheck > kRouteCheckEvery) CheckDistance();
}

void PatrolShipMove::StopMove() {
  if (!botAgent) return;
  // The agent takes the stop only on the mesh; the speed of 0 applies in either case.
  if (botAgent->IsOnNavMesh()) botAgent->SetIsStopped(true);
  botAgent->speed = 0;
}

bool PatrolShipMove::AttackPoint(Vector3& out) const {
  if (!botNet || !botNet->House || !botNet->House->AttackPoint) return false;
  out = VelmorExtensions::ToVector3(botNet->House->AttackPoint);
  return true;
}

bool PatrolShipMove::PlayerPosition(Vector3& out) const {
  // An assigned target comes before the general player target.
  Ref<Transform> player = target ? target : TUtilities::TargetTrans();
  if (!player) return false;
  out = player->Position();
  return true;
}

void PatrolShipMove::CheckDistance() {
  // Reset before the early returns, so that a ship without a goal waits another 5 s and does not
  // repeat the check every frame.
  timecheck = 0;
  Vector3 goal;
  if (!botAgent || !AttackPoint(goal)) return;
  // Squared distances save a root. An offset of 10 and 9 gives 181 and is left alone; 12 and 9
  // gives 225 and sends the ship back.
  if ((myTrans->Position() - goal).SqrMagnitude() < kOffPointSqr) return;
  botAgent->angularSpeed = 10;
  if (botAgent->IsOnNavMesh()) botAgent->SetDestination(goal);
}

void PatrolShipMove::BotMoveAction() {
  if (!botAgent || !botAgent->IsOnNavMesh()) return;
  // While a path is still being computed, the remaining distance says nothing about arrival.
  if (botAgent->PathPending()) return;
  if (botAgent->RemainingDistance() > botAgent->stoppingDistance) return;
  if (botAgent->HasPath() && botAgent->Velocity().SqrMagnitude() != 0) return;
  Vector3 player;
  if (!Turret || !PlayerPosition(player)) return;
  // The turret keeps following the player during a salvo and the pause, since Atk is tested only
  // after the turn.
  const bool onTarget = TUtilities::RotaToTargetReturn(Turret, player, rotaspeed, kAimTolerance);
  if (onTarget && Atk) StartCoroutine(StartAttack());
}

void PatrolShipMove::RestartEffectFire() {
  if (!EffectFire) return;
  // Switching off first lets an effect still active from the last shot start afresh.
  EffectFire->SetActive(false);
  EffectFire->SetActive(true);
}

// ---- the gun ship

void PR1124_MoveScript::OnEnable() {
  PatrolShipMove::OnEnable();
  if (botNet) botNet->IsDead.AddListener(Bind<&PR1124_MoveScript::OnDead>(this));
}

void PR1124_MoveScript::OnDisable() {
  if (botNet) botNet->IsDead.RemoveListener(Bind<&PR1124_MoveScript::OnDead>(this));
  PatrolShipMove::OnDisable();
}

void PR1124_MoveScript::OnDead(bool obj) {
  if (!obj) return;
  if (explosionObj) {
    const Vector3 at = explosionPos ? explosionPos->Position() : myTrans->Position();
    TUtilities::SpawmExplosion(explosionObj, botNet, at, 0, true, false, 1, 0, 1);
  }
  // Having reacted to one death, the ship stops listening until it is enabled again, so it
  // explodes once.
  if (botNet) botNet->IsDead.RemoveListener(Bind<&PR1124_MoveScript::OnDead>(this));
}

// The muzzle is aimed 0.5 s after the start and the first shell leaves at 1 s.
Routine PR1124_MoveScript::StartAttack() {
  Atk = false;
  co_await WaitForSeconds(0.5f);
  Vector3 player;
  if (cannonStartPos && PlayerPosition(player)) cannonStartPos->LookAt(player);
  co_await WaitForSeconds(0.5f);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  for (int i = 0; static_cast<float>(i) < numberCannonOnTurn; ++i) {
    // Leaves Atk false, so a dead ship starts no further salvo.
    if (IsBotDead()) co_return;
    RestartEffectFire();
    if (pool && bulletSource && cannonStartPos) {
      if (Ref<GameObject> shell = pool->PopFromPool(bulletSource)) {
        shell->GetTransform()->SetPositionAndRotation(cannonStartPos->Position(), cannonStartPos->Rotation());
        if (Ref<RocketMove> rocket = shell->GetComponent<RocketMove>()) {
          rocket->SetupRocket(TUtilities::TargetTrans(), botNet, false, false, 0, 80, false, -1, 1);
          rocket->AddPostarGet = {0, -2, 0};
        }
      }
    }
    // No wait follows the last shot: three shots at 0.4 s take 0.8 s, and then the longer pause
    // begins.
    if (static_cast<float>(i + 1) < numberCannonOnTurn) co_await WaitForSeconds(fireDelay);
  }
  co_await WaitForSeconds(FireEachTurnDelay);
  Atk = true;
}

// ---- the rocket ship

Routine PR1183_Move_Script::StartAttack() {
  Atk = false;
  // Shuffled once per salvo, so every pass of it uses the same order.
  BattleRandom::Source().Shuffle(cannonStartPos);
  Ref<ObjectPool> pool = ObjectPool::Instance();
  for (int j = 0; static_cast<float>(j) < numberCannonOnTurn; ++j) {
    // The coroutine is suspended inside this loop, so the launcher list must not be changed until
    // the salvo ends.
    for (const Ref<Transform>& launcher : cannonStartPos) {
      if (!launcher || !launcher->GetGameObject()->ActiveInHierarchy()) continue;
      if (!IsBotDead()) RestartEffectFire();
      Ref<Transform> player = TUtilities::TargetTrans();
      if (pool && bulletSource) {
        if (Ref<GameObject> shell = pool->PopFromPool(bulletSource)) {
          shell->GetTransform()->SetPositionAndRotation(launcher->Position(), launcher->Rotation());
          Ref<RocketMove> rocket = shell->GetComponent<RocketMove>();
          if (rocket && player) {
            // Read after the shell is placed, so that the curve begins at the launcher. The middle
            // point scales with the range: at 200 the values passed are 100 and 20.
            const Vector3 from = shell->GetTransform()->Position();
            const float d = Vector3::Distance(myTrans->Position(), player->Position());
            const Vector3 middle =
                TUtilities::GetPosBetween2Point(myTrans->Position(), player->Position(), d * 0.5f, d * 0.1f, 0);
            const Vector3 end = TUtilities::GetPosAroundTarget(
                *player, static_cast<float>(BattleRandom::Source().Range(-30, 30)), 4, -1);
            listPos = {from, middle, end};
            rocket->listPos = listPos;
            rocket->SetupRocket(player, botNet, false, false, 7, 80, false, -1, 1);
          }
        }
      }
      co_await WaitForSeconds(fireDelay);
    }
    if (IsBotDead()) co_return;
  }
  co_await WaitForSeconds(FireEachTurnDelay);
  Atk = true;
}
