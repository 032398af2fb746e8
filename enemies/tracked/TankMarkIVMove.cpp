/*
 * Drives the tank along its own planned path and runs two attacks beside it. The cannon belongs to
 * the stop: arrival starts the hull turn, the turn starts the firing coroutine, and that coroutine
 * picks the next destination. The flame check runs on a repeating timer independent of the stops,
 * switching the side turret's tracking action on and off. Per-frame work lives in vehicleAction,
 * while named timers handle the start, the replanning and the flame check. Picking a destination
 * and planning a path call each other, with a counter limiting the recursion.
 */
#include "enemies/tracked/TankMarkIVMove.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/RocketMove.h"
#include "config/gen/battle_maps.h"
#include "enemies/PathPlanning.h"
#include "enemies/common/TankDrive.h"
#include "enemies/vehicles/FlameSpray.h"
#include "engine/core/Time.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kRocket = 0;
constexpr float kShellSpeed = 60;
constexpr float kMeshReach = 3;
// Stands for no destination, both when none was offered and after the last corner is reached.
constexpr Vector3 kNone{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};

// A pooled copy of `source` at the point's position and rotation (none without a pool).
Ref<GameObject> Pooled(const Ref<GameObject>& source, const Ref<Transform>& at) {
  // A null result also covers a missing point, so a caller that gets a copy may use the point
  // without testing it.
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!pool || !source || !at) return nullptr;
  Ref<GameObject> copy = pool->PopFromPool(source, false, true);
  if (copy) copy->GetTransform()->SetPositionAndRotation(at->Position(), at->Rotation());
  return copy;
}
}  // namespace

bool TankMarkIVMove::CallOperation(std::string_view name, const OperationArg& arg) {
  // Timers name their method by string, so a method given to Invoke here needs an entry; names not
  // found go on to the base class.
  static const OperationTable<TankMarkIVMove> table{{"CheckParent", &TankMarkIVMove::CheckParent},
                                                    {"CalculatePath", &TankMarkIVMove::CalculatePath},
                                                    {"CheckAttackFlame", &TankMarkIVMove::CheckAttackFlame}};
  return table.Call(this, name, arg) || VehicleMoveBase::CallOperation(name, arg);
}

void TankMarkIVMove::OnEnable() {
  VehicleMoveBase::OnEnable();
  if (!botAgent) botAgent = GetComponent<NavMeshAgent>();
  // Key 1 is written below, so the curve must have at least two keys. With a moveSpeed of 8 the
  // tank reaches 8 at 5 s; a speed of 0 keeps the template's curve.
  if (const auto stats = botNet ? botNet->Kind() : nullptr; stats && stats->moveSpeed != 0 && moveSpeed.Length() > 1) {
    std::vector<Keyframe> keys = moveSpeed.Keys();
    keys[1].time = 5;
    keys[1].value = stats->moveSpeed;
    moveSpeed.SetKeys(std::move(keys));
  }
  // Pooling can cut off a flame coroutine during its 5 s wait. A flag left true would then block
  // flames for the whole next life.
  attackFlameDelay = false;
  rotaTurret = false;
  repicks_ = 0;
  Invoke("CheckParent", 0.3f);
}

void TankMarkIVMove::CheckParent() {
  // While the tank still hangs under a parent it looks again every 0.1 s; the agent is enabled and
  // the first path planned only once it is free.
  if (GetTransform()->ParentPtr()) {
    Invoke("CheckParent", 0.1f);
    return;
  }
  if (botAgent) botAgent->SetEnabled(true);
  SetBotMove();
  // One check chain a life, also for a pooled tank enabled again.
  CancelInvoke("CheckAttackFlame");
  InvokeRepeating("CheckAttackFlame", 3, 0.5f);
}

std::vector<const BotNetwork*> TankMarkIVMove::SameKind() { return PathPlanning::SameKindBots(botNet); }

void TankMarkIVMove::SetBotMove() {
  if (IsBotDead()) return;
  const std::optional<Vector3> wanted =
      TUtilities::GetBotDestinations(botNet, Bind<&TankMarkIVMove::SameKind>(this), 20, 0.7f);
  endDestination = wanted ? *wanted : kNone;
  // This must come before CalculatePath, which returns at once for a stopped agent.
  if (botAgent && botAgent->Enabled()) botAgent->SetIsStopped(false);
  CalculatePath();
  if (!vehicleAction.Contains("BotMoveAction")) vehicleAction.Add(Bind<&TankMarkIVMove::BotMoveAction>(this));
}

void TankMarkIVMove::CalculatePath() {
  // Leaving here also ends the 4 s replanning chain, as the timer is not set again. SetBotMove
  // revives it after a stop.
  if (!botAgent || !botAgent->Enabled() || botAgent->IsStopped()) return;
  // Corner 0 is the path's own start, so the drive heads for corner 1 first.
  pathIter = 1;
  m_Path = NavMeshPath();
  NavMeshHit hit;
  if (NavMesh::SamplePosition(endDestination, hit, kMeshReach, NavMesh::AllAreas)) {
    repicks_ = 0;
    botAgent->CalculatePath(hit.position, m_Path);
  } else if (++repicks_ <= kMaxImmediateRepicks) {
    SetBotMove();
  } else {
    repicks_ = 0;
    StartCoroutine(RepickLater());
  }
  // Nested re-picks each reach this point; cancelling first leaves one pending timer instead of
  // one for each level.
  CancelInvoke("CalculatePath");
  Invoke("CalculatePath", 4);
}

Routine TankMarkIVMove::RepickLater() {
  co_await WaitForSeconds(1);
  SetBotMove();
}

void TankMarkIVMove::BotMoveAction() {
  if (!botAgent) return;
  // The path is empty after a failed plan or after CheckOnNav has dropped it, so a new destination
  // is picked before the corner is read.
  if (m_Path.Corners().empty()) SetBotMove();
  const float dt = Time::DeltaTime();
  const TankDrive::Leg leg =
      TankDrive::Corner(*myTrans, *botAgent, m_Path.Corners(), pathIter, destination, rotaSpeed, dt);
  if (leg.state == TankDrive::Leg::kNoPath) return;
  if (leg.state == TankDrive::Leg::kPastEnd) {
    // A path planned again from (next to) its end has no corner left to reach: the stop begins
    // here, or the tank would stand with its drive running for ever.
    OnBotStoped();
    vehicleAction.Remove(Bind<&TankMarkIVMove::BotMoveAction>(this));
    return;
  }
  if (leg.distance > botAgent->radius + 0.1f) {
    Vector3 to = destination - myTrans->Position();
    to.y = 0;
    // A corner straight above or below gives no direction to look in, so it counts as zero degrees
    // off.
    const float off = to.SqrMagnitude() > 0 ? Quaternion::Angle(myTrans->Rotation(), Quaternion::LookRotation(to)) : 0;
    if (off >= 10) {
      // Resetting the clock makes the tank pull away from the start of its speed curve after each
      // sharp turn.
      countTime = 0;
      return;
    }
    countTime += dt;
    currentMoveSpeed = moveSpeed.Evaluate(countTime);
    botAgent->Move(myTrans->Forward() * dt * currentMoveSpeed);
    return;
  }
  // With three corners, reaching corner 1 moves the index to 2 and the drive goes on; reaching
  // corner 2 makes it 3 and the stop begins.
  pathIter += 1;
  if (pathIter < static_cast<int>(m_Path.Corners().size())) return;
  destination = kNone;
  botAgent->SetIsStopped(true);
  OnBotStoped();
  vehicleAction.Remove(Bind<&TankMarkIVMove::BotMoveAction>(this));
}

void TankMarkIVMove::OnBotStoped() { vehicleAction.Add(Bind<&TankMarkIVMove::RotaToAttackCannon>(this)); }

void TankMarkIVMove::RotaToAttackCannon() {
  if (!target) return;
  // The aim point is put at the tank's own height, so the hull yaws without tipping. Within 3
  // degrees the action removes itself, so one stop starts one firing coroutine.
  const Vector3 aim = TUtilities::SetPosY(target->Position(), myTrans->Position().y);
  if (!TUtilities::RotaToTargetReturn(myTrans, aim, rotaSpeed, 3)) return;
  vehicleAction.Remove(Bind<&TankMarkIVMove::RotaToAttackCannon>(this));
  StartCoroutine(StartAttackCannon());
}

Routine TankMarkIVMove::StartAttackCannon() {
  co_await WaitForSeconds(0.5f);
  // The muzzle is aimed half a second before the shell takes its rotation, so the shell starts
  // toward where the player was then.
  if (cannonStartPos && target) cannonStartPos->LookAt(target->Position());
  co_await WaitForSeconds(0.5f);
  Ref<GameObject> shell = Pooled(bulletSource, cannonStartPos);
  // A shell template without its rocket mover is placed but not fired.
  if (Ref<RocketMove> rocket = shell ? shell->GetComponent<RocketMove>() : Ref<RocketMove>())
    rocket->SetupRocket(target, botNet, false, false, kRocket, kShellSpeed, false, -1, 1);
  co_await WaitForSeconds(0.5f);
  // The next drive starts here, whether or not a shell could be fired.
  SetBotMove();
}

void TankMarkIVMove::CheckOnNav() {
  if (botAgent->IsOnNavMesh()) return;
  // The old path no longer fits once the tank is put back on the mesh; emptying it makes
  // BotMoveAction plan again.
  m_Path = NavMeshPath();
  NavMeshHit hit;
  if (NavMesh::SamplePosition(myTrans->Position(), hit, kMeshReach, NavMesh::AllAreas))
    myTrans->SetPosition(hit.position);
}

void TankMarkIVMove::CheckAttackFlame() {
  if (!botAgent || !botAgent->Enabled() || !target) return;
  CheckOnNav();
  const Vector3 player = target->Position();
  const float a = TUtilities::GetAngleYOfDirAndPoin(*myTrans, player);
  const bool abeam = std::fabs(a) > 60 && std::fabs(a) < 120;
  if (abeam) {
    isLeft = a > 0;
    // The flag keeps the tracking action from being added again at each check while the player
    // stays abeam.
    if (!rotaTurret) {
      rotaTurret = true;
      vehicleAction.Add(Bind<&TankMarkIVMove::RotaTurretToTarget>(this));
    }
    if (!attackFlameDelay && !botAgent->IsStopped()) {
      const Vector3 me = myTrans->Position();
      // This is the tank's bearing from the player, with 0 along +Z. A tank 10 m toward -Z gives
      // 180 and passes; one 10 m toward +X gives 90 and does not.
      const float b = std::atan2(me.x - player.x, me.z - player.z) * Mathf::Rad2Deg;
      if (b > 140 || b < -140) {
        attackFlameDelay = true;
        StartCoroutine(StartAttackFlame());
      }
    }
    return;
  }
  if (rotaTurret) {
    rotaTurret = false;
    vehicleAction.Remove(Bind<&TankMarkIVMove::RotaTurretToTarget>(this));
  }
}

void TankMarkIVMove::RotaTurretToTarget() {
  if (!target) return;
  const Ref<Transform>& turret = isLeft ? rotaTurretL : rotaTurretR;
  const Ref<Transform>& gun = isLeft ? rotaCanonL : rotaCanonR;
  if (turret) {
    const Vector3 aim = TUtilities::SetPosY(target->Position(), turret->Position().y);
    TUtilities::RotaToTargetReturn(turret, aim, rotaSpeed, Vector3::Up(), 0);
  }
  // The turret yaws every frame, but the gun's elevation is set on every sixth.
  if (++countFrame < 6) return;
  countFrame = 0;
  if (gun) gun->SetLocalEulerAngles({TUtilities::GetAngleXOfDirAndPoin(*gun, target->Position()), 0, 0});
}

Routine TankMarkIVMove::StartAttackFlame() {
  attackFlameDelay = true;
  const Ref<Transform>& nozzle = isLeft ? flamePosL : flamePosR;
  Ref<GameObject> ball = Pooled(flameSpraySource, nozzle);
  // A flame template without its spray is placed but not thrown.
  if (Ref<FlameSpray> spray = ball ? ball->GetComponent<FlameSpray>() : Ref<FlameSpray>(); spray && target) {
    const Vector3 from = nozzle->Position();
    const float reach = 0.7f * Vector3::Distance(from, target->Position());
    // The middle point of the throw lies 5 up and 70 percent of the distance ahead in the nozzle's
    // space: for a player 20 m away, 14 forward.
    const Vector3 top = nozzle->TransformPoint({0, 5, reach});
    const Vector3 end = TUtilities::GetPosBetween2Point(target->Position(), myTrans->Position(), 3, -0.5f, 0);
    const auto stats = botNet ? botNet->Kind() : nullptr;
    spray->SetupFlameSpray({from, top, end}, stats ? stats->Flame : nullptr);
  }
  // The wait runs even when nothing was thrown, so a failed spawn also uses up the interval.
  co_await WaitForSeconds(5);
  attackFlameDelay = false;
}

void TankMarkIVMove::OnDead(bool) {
  vehicleAction.Clear();
  // The flame timer may keep ticking after death, but CheckAttackFlame returns at once for a
  // disabled agent.
  if (botAgent) botAgent->SetEnabled(false);
}
