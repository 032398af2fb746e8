/*
 * Drives a vehicle enemy through timed legs: turn toward a point, drive there, unload riders or
 * fire the turret, then set off again. OnEnable loads the stats and rider list, DelayOnEnable
 * waits until the vehicle has no parent, and TypeBot picks the first leg from typeBot. A leg
 * started by FindDirectionMove runs through Turn and SetNextState, and CheckDistanceTarget polls
 * for arrival once the estimated travel time has passed. PointTarget and NextState carry the leg
 * between these steps, DoneSpawn separates delivering riders from patrolling, and StartsFiring
 * lets Update aim the turret. Steps are chained by named Invoke calls and by routines, so code
 * that resumes after a wait checks BotDead() where death matters.
 */
#include "enemies/wheeled/D_Car.h"

#include <cmath>

#include "battle/enemy/BotAnimatorController.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/HumanMoveBase_Plus.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/vehicles/AnimationManager.h"
#include "enemies/vehicles/D_Synthetic.h"
#include "enemies/vehicles/D_Tank_Shot.h"
#include "enemies/vehicles/RotaBodyOnMap.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Degrees a wheel turns per steering step; AngleRotation counts the steps.
constexpr float kSteerStep = 3.5f;
constexpr float kTurnStep = 0.05f;
constexpr float kPoll = 0.1f;
// Units per second: Update multiplies it by the frame time while turnback is set.
constexpr float kBackUpSpeed = 5;
constexpr float kOnTarget = 1;  // degrees
}  // namespace

// ---- life

void D_Car::Awake() {
  if (!Bot) Bot = GetComponent<BotNetwork>();
  if (!navAgent) navAgent = GetComponent<NavMeshAgent>();
  // One wheel of this pair is enough, because SteerWheels tests each of them before use.
  if (Wheel_L || Wheel_R) {
    HaveWheel = true;
    AxitsY = kSteerStep;
  }
  // Both wheels are required here, since SteerWheels uses this pair without testing them one by
  // one.
  HaveWheel2 = Wheel_L2 && Wheel_R2;
}

// Gives an empty reference when there is no state, so callers test the result; MoveSpeed() then
// falls back to 0.
Ref<Korvane::ConfigData::Models::EnemyStats> D_Car::Stats() const {
  return state ? state->enemyStats : Ref<Korvane::ConfigData::Models::EnemyStats>();
}

float D_Car::MoveSpeed() const {
  auto stats = Stats();
  return stats ? stats->moveSpeed : 0;
}

// Sets acceleration to the same figure as speed, so the agent needs about one second to reach full
// speed from rest.
void D_Car::SetSpeed(float speed) {
  if (!navAgent) return;
  navAgent->speed = speed;
  navAgent->acceleration = speed;
}

// Prepares a fresh run. A vehicle that is already dead skips the setup but still gets its shadow
// back and its smoke reattached.
void D_Car::OnEnable() {
  if (!BotDead()) {
    // listening_ keeps the pair of listeners from being added twice; OnDisable removes them and
    // clears the flag.
    if (!listening_ && Bot) {
      Bot->IsDead.AddListener(Bind<&D_Car::SetOnDead>(this));
      Bot->SocketO_OnGetEffect.AddListener(Bind<&D_Car::GetEFX>(this));
      listening_ = true;
    }
    // Runs before any leg starts because it sets DoneSpawn, which CheckDistanceTarget and
    // RandomStyle read.
    CarryAttributeBot();
    auto stats = Stats();
    typeBot = stats ? stats->Type : 0;
    if (state) {
      state->SetEnabled(false);
      state->isAttacking = true;
    }
    // The suicide type heads for the player instead of patrolling, so it needs no way points.
    if (typeBot != kSuicide) ListWayPoint();
    if (typeBot != kTroopTank && typeBot != kSuicide && stats && stats->TurretAttribute) {
      StyleTurret = stats->TurretAttribute->StyleTurret;
      RandomStyle2_3 = stats->TurretAttribute->RandomStyleTurret;
      // A turn time of zero or less would give an infinite rate: the turret eases at the unit rate.
      const float yawTime = stats->TurretAttribute->YawTimeToward;
      // A yaw time of 2 s gives V = 0.5. LookPosTarget multiplies V by the frame time to build up
      // the turret's easing factor.
      V = yawTime > 0 && std::isfinite(yawTime) ? 1 / yawTime : 1;
    }
    if (navAgent) {
      SetSpeed(0);
      SetSpeed(MoveSpeed());
    }
    player = TUtilities::TargetTrans();
    // Shots per stop; a rate of zero or less gives one shot instead of an undefined count.
    numberBullet = 1;
    // The count is the whole number of intervals in the attack time: 4 s at a rate of 1.5 gives
    // floor(2.67) = 2 shots. The clamp and the finite test come before the cast because converting
    // NaN or an out-of-range float to int is undefined.
    if (stats && stats->attackRate > 0) {
      const float n = std::floor(stats->attackDuration / stats->attackRate);
      numberBullet = std::isfinite(n) ? static_cast<int>(std::clamp(n, 0.0f, 1e6f)) : 1;
    }
    DoneFire = true;
    StartsFiring = false;
    electric = false;
    turnback = false;
    slow_time = 1;
    setturn = 0;
    // The jeep carries its riders visibly in its seats, so they are spawned now; the other
    // carrying types spawn theirs at the stop.
    if (typeBot == kJeep) StartCoroutine(SpawnEnemyFull());
    ActionBase = 0;
    Q = 0;
    // The first leg is left to a timed call, which repeats for as long as the vehicle still hangs
    // under a parent.
    Invoke("DelayOnEnable", kPoll);
    if (canvas) canvas->SetActive(false);
    if (BzkEfx && BzkEfx->ActiveSelf()) BzkEfx->SetActive(false);
  }
  if (shadow) shadow->SetActive(true);
  if (SmokeDount) {
    SmokeDount->SetActive(false);
    Ref<Transform> smoke = SmokeDount->GetTransform();
    // OnSmokeDount detaches the smoke so that it stays behind in the world. It is taken back here,
    // at the vehicle's origin, for the next run.
    if (!smoke->Parent()) {
      smoke->SetParent(GetTransform(), false);
      smoke->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    }
  }
}

// Undoes what a run leaves behind, so that a later OnEnable starts from neutral poses, empty lists
// and no pending calls.
void D_Car::OnDisable() {
  if (listening_ && Bot) {
    Bot->IsDead.RemoveListener(Bind<&D_Car::SetOnDead>(this));
    Bot->SocketO_OnGetEffect.RemoveListener(Bind<&D_Car::GetEFX>(this));
  }
  listening_ = false;
  nonExplosion = false;
  if (navAgent) navAgent->SetEnabled(false);
  GetTransform()->SetRotation(Quaternion::Identity());
  // The wheels go back to neutral together with AngleRotation below. The count and the real wheel
  // angle must agree, because SteerWheels only adds to the current rotation.
  for (const Ref<Transform>& wheel : {Wheel_L, Wheel_R, Wheel_L2, Wheel_R2})
    if (wheel) wheel->SetLocalRotation(Quaternion::Identity());
  if (Ani_Manager && Ani_Manager->bodyOto) Ani_Manager->bodyOto->SetLocalRotation(Quaternion::Identity());
  if (Yaw && Pitch) {
    for (const Ref<Transform>& part : {Yaw, Pitch, YawPos, PitchPos})
      if (part) part->SetLocalRotation(Quaternion::Identity());
    for (const Ref<Transform>& marker : {YawPos, PitchPos})
      if (marker) marker->SetLocalPosition(Vector3::Zero());
  }
  if (typeBot == kAmphibian) {
    if (FogVfx) FogVfx->SetActive(false);
    if (FogSmokeVfx) FogSmokeVfx->SetActive(false);
  }
  if (BoatEfx) BoatEfx->SetActive(false);
  listBot.clear();
  listBotID = NewList<Ref<BotSpawnConfig>>();
  carryAttributes = NewList<Ref<CarryAttribute>>();
  wayPointList.clear();
  if (OBS) OBS->SetActive(false);
  angle = 0;
  AngleRotation = 0;
  currentWP = 0;
  demdiemdau = 0;
  // Drops the pending named calls, so that a Turn or arrival check from this run cannot fire in
  // the next one.
  CancelInvoke();
  Tween::Kill(GetGameObject());
}

// Maps operation names to methods. The names this class passes to Invoke and InvokeRepeating all
// have an entry here, so a method newly called by name needs one as well; an unmatched name goes
// on to Component.
bool D_Car::CallOperation(std::string_view name, const OperationArg& arg) {
  static const OperationTable<D_Car> table{{"DelayOnEnable", &D_Car::DelayOnEnable},
                                           {"StartSmoke", &D_Car::StartSmoke},
                                           {"Turn", &D_Car::Turn},
                                           {"TimeStartCheck", &D_Car::TimeStartCheck},
                                           {"CheckDistanceTarget", &D_Car::CheckDistanceTarget},
                                           {"StartRotationYaw", &D_Car::StartRotationYaw},
                                           {"BackWheel", &D_Car::BackWheel},
                                           {"WheelRotation", &D_Car::WheelRotation},
                                           {"backTurret", &D_Car::backTurret},
                                           {"MoveBasic", &D_Car::MoveBasic}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// Leaves the parent with the world pose kept and starts the first leg at once, without the parent
// polling of DelayOnEnable.
void D_Car::EnableBot() {
  GetTransform()->SetParent(Ref<Transform>(), true);
  if (!BotDead()) TypeBot();
}

// Re-arms itself every 0.1 s while the vehicle has a parent, so nothing is routed while something
// else is carrying it.
void D_Car::DelayOnEnable() {
  if (GetTransform()->Parent()) {
    Invoke("DelayOnEnable", kPoll);
    return;
  }
  // The amphibian runs its first leg at one and a half times its speed, for example 6 instead of
  // 4. CheckDistanceTarget puts the normal speed back at the first hide point.
  if (typeBot == kAmphibian) {
    SetSpeed(1.5f * MoveSpeed());
    if (BoatEfx)
      BoatEfx->SetActive(true);
    else
      Debug::Log("chưa có hiệu ứng ");
  }
  if (!nonExplosion) TypeBot();
}

// ---- route

bool D_Car::AttackPoint(Vector3& out) const {
  // On false, out is left untouched, so callers use the point only after a true result.
  auto house = House();
  if (!house || !house->AttackPoint) return false;
  out = VelmorExtensions::ToVector3(house->AttackPoint);
  return true;
}

bool D_Car::FirstHide(Vector3& out) const {
  auto house = House();
  // Only the first hide position is looked at; an empty list or an entry without a Hide means
  // there is none.
  if (!house || !house->HouseHidePositions || house->HouseHidePositions->empty()) return false;
  const auto& first = house->HouseHidePositions->front();
  if (!first || !first->Hide) return false;
  out = VelmorExtensions::ToVector3(first->Hide);
  return true;
}

// Reads the house's point again and compares it with p. This recognises the current leg because
// PointTarget was filled from the same source when the leg began.
bool D_Car::IsAttackPoint(Vector3 p) const {
  Vector3 a;
  return AttackPoint(a) && a == p;
}

bool D_Car::IsFirstHide(Vector3 p) const {
  Vector3 h;
  return FirstHide(h) && h == p;
}

// Chooses the first leg by type. A vehicle without a parent must stand within kArrived of the nav
// mesh; if it does not, it is killed here, since the agent could not route it.
void D_Car::TypeBot() {
  if (!GetTransform()->Parent()) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(GetTransform()->Position(), hit, D_Synthetic::kArrived, NavMesh::AllAreas)) {
      if (Bot) Bot->BotTakeDamage(true, 1, kForcedKillDamage, false);
      // These types may still hold riders that never came out, so those are credited as well.
      if (typeBot == kTroopTank || typeBot == kAmphibian || typeBot == kJeep || typeBot == kCarrier)
        StartCoroutine(KillBotNotSpawmAsync());
      return;
    }
  }
  // The agent is enabled only after the mesh test above, and before the switch, because
  // SetDestinationNav ignores a disabled agent.
  if (navAgent) navAgent->SetEnabled(true);
  if (!state || !state->enemyStats) return;
  Vector3 point;
  switch (typeBot) {
    case kGround:
    case kTank:
    case kGround2:
    case kBossPosition:
      MoveBasic();
      break;
    case kTroopTank:
    case kJeep:
    case kCarrier:
      if (AttackPoint(point))
        FindDirectionMove(point, 0);
      else
        Debug::LogError("D_Car: the house has no attack point for " + Bot->GetGameObject()->Name());
      break;
    case kAmphibian:
      if (!FirstHide(point)) {
        Debug::LogError("D_Car: the house has no hide position for " + Bot->GetGameObject()->Name());
        break;
      }
      // The first leg to the hide point skips the turning phase: the destination is set directly
      // and the arrival check is armed by hand.
      PointTarget = point;
      SetDestinationNav(PointTarget);
      RecipeTimeToGo(PointTarget);
      // Smoke starts 5 s before the expected arrival: a 12 s trip gives a 7 s delay, a 3 s trip
      // gives none. RecipeTimeToGo must run first, because it sets TimeToGo.
      Invoke("StartSmoke", std::max(TimeToGo - 5, 0.0f));
      break;
    case kSuicide:
      if (Ani_Manager) Ani_Manager->StartRunAllWheel(true);
      if (player) SetDestinationNav(player->Position());
      break;
    default:
      break;
  }
}

void D_Car::SetDestinationNav(Vector3 point) {
  if (navAgent && navAgent->Enabled()) navAgent->SetDestination(point);
}

// Begins a leg to target. i is kept as NextState for when the turn ends: 0 drives and then checks
// for arrival, 1 only drives, 2 unloads on the spot.
void D_Car::FindDirectionMove(Vector3 target, int i) {
  if (BotDead()) return;
  Moving = true;
  if (i == 0 && Ani_Manager) Ani_Manager->StartRunAllWheel(true);
  if (RotaBody) RotaBody->enableCheckMap = true;
  if (navAgent) navAgent->SetEnabled(true);
  NextState = i;
  const Ref<Transform>& me = GetTransform();
  const Vector3 to = target - me->Position();
  // The sign of the cross product's y tells the side. Facing (0,0,1) with the target toward
  // (1,0,0) gives y = 1, so the turn is to the right; exactly ahead or behind gives 0 and also
  // counts as right.
  rotateDir = Vector3::Cross(me->Forward(), to).y;
  angle = Vector3::Angle(me->Forward(), to);
  TurnRight = rotateDir >= 0;
  rotateDir = TurnRight ? 1.0f : -1.0f;
  // A troop tank that faces the player to within 40 degrees unloads right away instead of
  // manoeuvring any further.
  if (i == 2 && typeBot == kTroopTank && angle < 40) {
    PointTarget = target;
    SetNextState();
    return;
  }
  // The turn is made by driving toward a marker on the chosen side; without a marker, the target
  // itself is used for the mesh test.
  const Ref<Transform>& marker = TurnRight ? right : left;
  StartSetTurn(target, marker ? marker->Position() : target);
}

void D_Car::StartSetTurn(Vector3 target, Vector3 PointSetNav) {
  if (BotDead()) return;
  PointTarget = target;
  timeDirection = 0;
  // The first turn after enabling may leave setturn at 0, and then no backing up is tried; later
  // turns go through the test below.
  if (setturn == 0) {
    setturn = 1;
    Turn();
    return;
  }
  // The way to the side marker leaves the mesh: back up while the body swings, then turn.
  if (D_Synthetic::MovingBack(navAgent, PointSetNav, TurnRight, GetTransform())) {
    // Update pushes the agent backwards while turnback is set, and Turn clears it. Two seconds at
    // 5 units per second moves the vehicle back by about 10 units.
    turnback = true;
    if (Ani_Manager) Ani_Manager->angleWheel = -1;
    Invoke("Turn", 2);
    return;
  }
  Turn();
}

// Adds a turn to the present wheel rotation, so callers must change AngleRotation by one in the
// same direction. The second pair turns three quarters as far: 3.5 degrees becomes 2.625.
void D_Car::SteerWheels(float step) {
  for (const Ref<Transform>& wheel : {Wheel_L, Wheel_R})
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * Quaternion::Euler(0, step, 0));
  if (HaveWheel2)
    for (const Ref<Transform>& wheel : {Wheel_L2, Wheel_R2})
      wheel->SetLocalRotation(wheel->LocalRotation() * Quaternion::Euler(0, step * 0.75f, 0));
}

// One step of the turn, repeated every 0.05 s. It ends when the step limit is reached, the target
// is within 1 unit or it lies within 20 degrees of straight ahead; the step limit keeps a blocked
// vehicle from turning forever.
void D_Car::Turn() {
  if (BotDead()) return;
  turnback = false;
  if (Ani_Manager) Ani_Manager->angleWheel = 1;
  const Ref<Transform>& me = GetTransform();
  const Vector3 to = PointTarget - me->Position();
  angle = Vector3::Angle(me->Forward(), to);
  if (timeDirection >= kTurnSteps || to.Magnitude() <= 1 || angle <= 20) {
    SetNextState();
    return;
  }
  ++timeDirection;
  const Ref<Transform>& marker = TurnRight ? right : left;
  // The marker's position is read anew at each step, so the agent follows it as it shifts and the
  // vehicle drives an arc.
  if (marker) SetDestinationNav(marker->Position());
  if (HaveWheel) {
    // A step is added only up to kMaxSteer - 1, so the count does not pass kMaxSteer; the left
    // side mirrors this.
    if (TurnRight && AngleRotation <= kMaxSteer - 1) {
      ++AngleRotation;
      SteerWheels(AxitsY);
    } else if (!TurnRight && AngleRotation >= -(kMaxSteer - 1)) {
      --AngleRotation;
      SteerWheels(-AxitsY);
    }
  }
  Invoke("Turn", kTurnStep);
}

void D_Car::SetNextState() {
  switch (NextState) {
    case 0:
    case 1:
      // Straightens the wheels while driving off. With AngleRotation at 6, the calls from 0.1 s to
      // 1.1 s bring it to 0 and the one at 1.3 s cancels the repeat.
      if (HaveWheel) InvokeRepeating("BackWheel", 0.1f, 0.2f);
      SetDestinationNav(PointTarget);
      if (NextState == 0) StartCheckDistance();
      break;
    case 2:
      // Unloading holds the vehicle in place first: the agent goes off, then the wheels stop, the
      // door opens and the riders come out.
      StartCoroutine(OnEnObs(true));
      StopWheels();
      OpenDoor(1, "OpenDoor");
      StartCoroutine(SpawnEnemy());
      break;
    default:
      break;
  }
}

void D_Car::StopWheels() {
  if (Ani_Manager) Ani_Manager->StartRunAllWheel(false);
}

void D_Car::OpenDoor(int direction, const std::string& name) {
  if (Ani_Manager) Ani_Manager->StateDoor(direction, name);
}

// Counts the legs and arms the arrival check. From the second leg on, style 3 also aims while
// driving; DoneFire blocks a new aim until Firing has finished the last one.
void D_Car::StartCheckDistance() {
  ++demdiemdau;
  // Comes before the test below, because it may change the style that the test reads.
  RandomStyle();
  if (demdiemdau >= 2 && StyleTurret == 3 && DoneFire) {
    // A tween still turning these parts would work against the aiming that is about to start.
    for (const Ref<Transform>& part : {Yaw, Pitch})
      if (part) Tween::Kill(part->GetGameObject());
    Invoke("StartRotationYaw", 0.2f);
    DoneFire = false;
  }
  RecipeTimeToGo(PointTarget);
}

// Polling starts only after the estimated travel time, so the distance is not tested during the
// drive.
void D_Car::RecipeTimeToGo(Vector3 target) {
  TimeToGo = D_Synthetic::TimeToMoving(GetTransform()->Position(), target, navAgent);
  Invoke("TimeStartCheck", TimeToGo);
}

// Resets the poll count for this leg, since CheckDistanceTarget uses it as a time limit on patrol.
void D_Car::TimeStartCheck() {
  NumberCheck = 0;
  InvokeRepeating("CheckDistanceTarget", 0, kPoll);
}

bool D_Car::DistanceTarget(Vector3 target) const { return D_Synthetic::DistanceTarget(target, GetTransform()); }

// Polled every 0.1 s. Until DoneSpawn is set, only real arrival counts, so riders are not let out
// along the way; on patrol, more than kPatrolPolls polls also count as arrival, so an unreachable
// point cannot hold the vehicle.
void D_Car::CheckDistanceTarget() {
  if (BotDead()) return;
  ++NumberCheck;
  const bool near = DistanceTarget(PointTarget);
  if (!DoneSpawn && near) {
    if (Ani_Manager) {
      if (typeBot != kTroopTank) StopWheels();
      Moving = false;
      if (typeBot != kTroopTank && typeBot != kAmphibian) OpenDoor(1, "OpenDoor");
    }
    // Stops the polling before the switch, because some cases begin a new leg that arms its own
    // check.
    CancelInvoke("CheckDistanceTarget");
    if (typeBot != kTroopTank && typeBot != kAmphibian) StartCoroutine(OnEnObs(true));
    Vector3 attack;
    switch (typeBot) {
      case kTroopTank:
        // The troop tank comes here twice: at the attack point it turns to the player and unloads,
        // and at the hide point, once empty, it leaves play.
        if (IsAttackPoint(PointTarget)) {
          if (player) FindDirectionMove(player->Position(), 2);
        } else {
          GetGameObject()->SetActive(false);
        }
        break;
      case kAmphibian:
        // The hide point is only the landing: speed returns to normal and a second leg leads to
        // the attack point, where the other branch unloads.
        if (IsFirstHide(PointTarget)) {
          SetSpeed(MoveSpeed());
          if (BoatEfx && BoatEfx->ActiveSelf()) BoatEfx->SetActive(false);
          if (AttackPoint(attack))
            FindDirectionMove(attack, 0);
          else
            Debug::LogError("D_Car: the house has no attack point for " + Bot->GetGameObject()->Name());
        } else {
          OpenDoor(1, "OpenDoor");
          if (RotaBody) StartCoroutine(DelayCallDisableCheckMap());
          StartCoroutine(OnEnObs(true));
          DoneSpawn = true;
          StartCoroutine(SpawnEnemy());
        }
        break;
      case kJeep:
        if (IsAttackPoint(PointTarget)) {
          // Set before the riders leave, so that later arrivals are treated as patrol stops.
          DoneSpawn = true;
          StartCoroutine(Jumping());
        }
        break;
      case kCarrier:
        if (IsAttackPoint(PointTarget)) {
          DoneSpawn = true;
          StartCoroutine(SpawnEnemy());
        }
        break;
      default:
        break;
    }
    return;
  }
  if (DoneSpawn && (near || NumberCheck > kPatrolPolls)) {
    // Style 3 fires on the move and goes straight on to the next point; the other styles stop here
    // and drive on from Firing.
    if (StyleTurret == 3) {
      SetCurrentWP();
      FindDirectionMove(PointTarget, 0);
    } else {
      StartsFire();
    }
    // Cancels only this poll. The next leg, if one was begun above, is waiting under the name
    // TimeStartCheck and is not affected.
    CancelInvoke("CheckDistanceTarget");
  }
}

// Steps through the way points in a ring: with three points the index runs 0, 1, 2, 0. PointTarget
// stays as it is when the list is empty.
void D_Car::SetCurrentWP() {
  if (wayPointList.empty()) return;
  currentWP = currentWP + 1 < static_cast<int>(wayPointList.size()) ? currentWP + 1 : 0;
  PointTarget = wayPointList[static_cast<size_t>(currentWP)];
}

void D_Car::MoveBasic() {
  if (wayPointList.empty()) {
    // A patrol needs a point: the car stands where it is rather than reading past the list.
    Debug::LogError("D_Car: the house has no destination for " + Bot->GetGameObject()->Name());
    return;
  }
  // Starts gently: Update adds 0.1 per frame until the acceleration has passed the move speed, so
  // going from 3 to 5 takes about 20 frames.
  if (navAgent) navAgent->acceleration = 3;
  currentWP = std::clamp(currentWP, 0, static_cast<int>(wayPointList.size()) - 1);
  FindDirectionMove(wayPointList[static_cast<size_t>(currentWP)], 0);
}

void D_Car::ListWayPoint() { D_Synthetic::ListPoint(&wayPointList, nullptr, Bot); }

// Swaps the agent and OBS so that they are not both active: true turns the agent off first, false
// turns OBS off and waits 0.1 s before the agent returns. Death is tested after the wait, because
// the vehicle may have died meanwhile.
Routine D_Car::OnEnObs(bool v) {
  if (v) {
    if (RotaBody) StartCoroutine(DelayCallDisableCheckMap());
    if (navAgent) navAgent->SetEnabled(false);
    if (OBS) OBS->SetActive(true);
    co_return;
  }
  if (OBS) OBS->SetActive(false);
  co_await WaitForSeconds(0.1f);
  if (!BotDead() && navAgent) navAgent->SetEnabled(true);
}

Routine D_Car::DelayCallDisableCheckMap() {
  co_await WaitForSeconds(0.001f);
  if (RotaBody) RotaBody->enableCheckMap = false;
}

// Takes one steering step toward zero per call and cancels its own repeat once the wheels are
// straight.
void D_Car::BackWheel() {
  if (AngleRotation == 0) {
    CancelInvoke("BackWheel");
  } else if (AngleRotation < 0) {
    ++AngleRotation;
    SteerWheels(AxitsY);
  } else {
    --AngleRotation;
    SteerWheels(-AxitsY);
  }
}

// Turns the wheels toward PointTarget while the vehicle stands. Five calls end the repeat, so they
// add at most 5 x 3.5 = 17.5 degrees; the single direct call from SpawnEnemy counts toward the
// five as well.
void D_Car::WheelRotation() {
  ++TimeRotationWheel;
  const Ref<Transform>& me = GetTransform();
  const bool toRight = Vector3::Cross(me->Forward(), PointTarget - me->Position()).y >= 0;
  if (HaveWheel) {
    if (toRight && AngleRotation <= kMaxSteer - 1) {
      ++AngleRotation;
      SteerWheels(AxitsY);
    } else if (!toRight && AngleRotation >= -(kMaxSteer - 1)) {
      --AngleRotation;
      SteerWheels(-AxitsY);
    }
  }
  if (TimeRotationWheel >= 5) {
    CancelInvoke("WheelRotation");
    TimeRotationWheel = 0;
  }
}

void D_Car::OffVfx() {
  if (FogVfx) FogVfx->SetActive(false);
}

void D_Car::Update() {
  if (!Bot || !state || !state->enemyStats || !navAgent) return;
  const float dt = Time::DeltaTime();
  if (turnback && navAgent->Enabled()) navAgent->Move(-GetTransform()->Forward() * kBackUpSpeed * dt);
  if (navAgent->acceleration <= MoveSpeed()) navAgent->acceleration += 0.1f;
  // Aiming pauses during the electric effect, and the tweens are killed each frame so that only
  // LookPosTarget turns the turret.
  if (StartsFiring && YawPos && PitchPos && state->enemyStats->TurretAttribute && !electric && !Bot->Dead) {
    for (const Ref<Transform>& part : {Yaw, Pitch})
      if (part) Tween::Kill(part->GetGameObject());
    LookPosTarget(player, slow_time);
  }
}

// ---- turret

void D_Car::LookPosTarget(const Ref<Transform>& target, float SpeedYaw) {
  if (!target || !YawPos || !PitchPos || !Yaw || !Pitch || electric) return;
  const float dt = Time::DeltaTime();
  // Placing the marker on the target in world space makes its local position the target as seen
  // from the marker's parent. Comparing it with Yaw's local position requires both to share a
  // parent.
  YawPos->SetPosition(target->Position());
  const Vector3 flat{YawPos->LocalPosition().x - Yaw->LocalPosition().x, 0,
                     YawPos->LocalPosition().z - Yaw->LocalPosition().z};
  // A zero vector has no direction, so the present rotation is kept when the target is straight
  // above or below.
  const Quaternion look = flat.SqrMagnitude() > 0 ? Quaternion::LookRotation(flat) : Yaw->LocalRotation();
  Yaw->SetLocalRotation(Quaternion::Slerp(Yaw->LocalRotation(), look, Q * SpeedYaw));
  const float left = Quaternion::Angle(Yaw->LocalRotation(), look);
  if (left < kOnTarget) {
    if (Q < 2) Q += 0.005f;
    // Counts the frames spent within 1 degree. Fire runs at exactly kFramesOnTarget, the count
    // then goes one past it and stays there, so no second Fire comes until Firing resets it.
    // Frames off target do not reset the count.
    if (ActionBase <= kFramesOnTarget) {
      ++ActionBase;
      if (ActionBase == kFramesOnTarget) Fire();
    }
  } else if (Q < 1.12f) {
    // The easing factor grows while off target, three times faster in style 3: with V = 0.5 that
    // is 0.15 per second against 0.05 in style 2.
    if (StyleTurret == 3)
      Q += dt * V * 0.3f;
    else if (StyleTurret == 2)
      Q += dt * V * 0.1f;
  }
  PitchPos->SetPosition(target->Position());
  const Vector3 up = PitchPos->LocalPosition() - Pitch->LocalPosition();
  if (up.SqrMagnitude() > 0) {
    const float x = Quaternion::LookRotation(up).EulerAngles().x;
    const float y = Pitch->LocalEulerAngles().y;
    Pitch->SetLocalRotation(Quaternion::Lerp(Pitch->LocalRotation(), Quaternion::Euler(x, y, y), 2 * dt + Q));
  }
}

// Stops at a patrol point and lets Update aim. The next leg comes from Firing, which calls
// MoveBasic when the shots are done.
void D_Car::StartsFire() {
  if (BotDead()) return;
  for (const Ref<Transform>& part : {Yaw, Pitch})
    if (part) Tween::Kill(part->GetGameObject());
  if (navAgent) {
    // Switching the agent off and on drops its current path, so it does not keep rolling toward
    // the old point.
    navAgent->SetEnabled(false);
    navAgent->SetEnabled(true);
  }
  StopWheels();
  Moving = false;
  if (RotaBody) StartCoroutine(DelayCallDisableCheckMap());
  if (HaveWheel) InvokeRepeating("BackWheel", 0.1f, 0.2f);
  // The next point is chosen before the shooting, so WheelRotation can already steer toward it and
  // MoveBasic later drives there.
  SetCurrentWP();
  StartsFiring = true;
}

void D_Car::StartRotationYaw() {
  if (PitchPos && YawPos) StartsFiring = true;
}

// The style is redrawn only once the riders are out and no aim is running, because Firing reads
// StyleTurret after its waits to decide how to finish.
void D_Car::RandomStyle() {
  if (RandomStyle2_3 && DoneSpawn && !StartsFiring) StyleTurret = BattleRandom::Source().Range(2, 4);
}

void D_Car::Fire() {
  if (BotDead()) return;
  StartCoroutine(Firing());
  // A standing vehicle with straight wheels turns them toward the next point while it shoots.
  if (StyleTurret != 3 && AngleRotation == 0) InvokeRepeating("WheelRotation", 0, kPoll);
}

Routine D_Car::Firing() {
  FireCurrent = 0;
  // Matches the 10 s wait in Electricity. After 2 shots, an electrified vehicle is held for
  // another 10 - 1.5 x 2 = 7 s; from seven shots on, the remainder is zero.
  timedelayFiring = 10;
  for (int i = 0; i < numberBullet; ++i) {
    ++FireCurrent;
    if (Shoot) Shoot->bullets = numberBullet;
    if (BotDead()) co_return;
    if (state) state->isAttacking = true;
    if (!electric) {
      if (Shoot && player) Shoot->Fire_Case(player, true);
      if (BzkEfx) StartCoroutine(EFX_Bzk());
    }
    if (Tank_Shoot) Tank_Shoot->TankShot();
    co_await WaitForSeconds(1.5f);
  }
  co_await WaitForSeconds(0.2f);
  // Electrified shots were counted, not fired: the stop is held for about the whole stun.
  if (electric) co_await WaitForSeconds(std::max(timedelayFiring - 1.5f * static_cast<float>(FireCurrent), 0.0f));
  // Clearing these counters lets LookPosTarget build up a new aim. StartsFiring must be down
  // before backTurret runs, or Update would kill the return movement on the next frame.
  ActionBase = 0;
  Q = 0;
  DoneFire = true;
  StartsFiring = false;
  // Style 3 has its next leg under way already, so only the turret needs to return; the others
  // must also be sent driving again.
  if (StyleTurret == 3) {
    co_await WaitForSeconds(0.1f);
    Invoke("backTurret", 0.15f);
    co_return;
  }
  if (navAgent && navAgent->IsOnNavMesh()) navAgent->SetIsStopped(false);
  Invoke("backTurret", 0.2f);
  Invoke("MoveBasic", 0.5f);
}

// The caller has tested BzkEfx; it is tested again after the wait because it may be gone by then.
Routine D_Car::EFX_Bzk() {
  BzkEfx->SetActive(true);
  co_await WaitForSeconds(1);
  if (BzkEfx) BzkEfx->SetActive(false);
}

void D_Car::backTurret() {
  auto stats = Stats();
  if (!stats || !stats->TurretAttribute) return;
  D_Synthetic::BackTurret(Yaw, Pitch, stats->TurretAttribute->YawTimeTurnBack,
                          stats->TurretAttribute->PitchTimeTurnBack);
}

// ---- riders

void D_Car::CarryAttributeBot() {
  auto stats = Stats();
  if (state && state->HaveCarryAttributes()) {
    carryAttributes = VMF_Helper::Clone(stats->CarryAttributes);
    DoneSpawn = false;
  } else {
    DoneSpawn = true;
  }
  if (carryAttributes && !carryAttributes->empty())
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
}

// Lets the riders out one at a time through the first position, then closes the door and drives
// on. A failed spawn keeps its entry and is tried again after 0.5 s.
Routine D_Car::SpawnEnemy() {
  if (!listBotID || listBotID->empty()) co_return;
  Ref<BotManager> manager = BotManager::Instance();
  while (!listBotID->empty()) {
    while (BotDead()) co_await WaitForSeconds(0.5f);
    if (!manager || positions.empty() || !positions[0]) co_return;
    const Ref<Transform>& door = positions[0];
    Ref<BotNetwork> rider = manager->SpawnBot(listBotID->front(), door->Position(), BotManager::SpawnType::None, {});
    if (!rider) {
      co_await WaitForSeconds(0.5f);
      continue;
    }
    rider->GetTransform()->SetParent(door, false);
    rider->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    // The entry goes as soon as its rider exists, so that KillBotNotSpawm credits only those who
    // never came out.
    listBotID->erase(listBotID->begin());
    // A walking soldier gets 1.5 s for its car exit, the others the template's jump time.
    const bool walker = static_cast<bool>(rider->GetGameObject()->GetComponent<HumanMoveBase>());
    co_await RiderKind::LeaveByDoor(Bot, rider, TypeSpawnCar, walker ? 1.5f : timeOutJump, OverrideType, OverrideType3);
    co_await WaitForSeconds(0.5f);
  }
  OpenDoor(-1, "CloseDoor");
  StartCoroutine(OnEnObs(false));
  Vector3 hide;
  // Gives the wheels one step toward the hide point during the pause before the vehicle leaves.
  if (typeBot == kTroopTank && FirstHide(hide)) {
    PointTarget = hide;
    WheelRotation();
  }
  // Outlasts the 0.1 s that OnEnObs(false) needs to bring the agent back before the next leg
  // starts.
  co_await WaitForSeconds(0.5f);
  if (typeBot == kTroopTank) {
    if (FirstHide(hide))
      FindDirectionMove(hide, 0);
    else
      Debug::LogError("D_Car: the house has no hide position for " + Bot->GetGameObject()->Name());
  } else if (!wayPointList.empty()) {
    FindDirectionMove(wayPointList[static_cast<size_t>(std::clamp(currentWP, 0, int(wayPointList.size()) - 1))], 0);
  }
}

// Seats one rider per position. If a spawn fails, that seat stays empty and the same entry is
// tried at the next one; entries left over when the seats run out stay in listBotID.
Routine D_Car::SpawnEnemyFull() {
  if (state && state->HaveCarryAttributes()) {
    carryAttributes = VMF_Helper::Clone(state->enemyStats->CarryAttributes);
    listBotID = TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes);
  }
  Ref<BotManager> manager = BotManager::Instance();
  if (!Bot || !manager || !carryAttributes || carryAttributes->empty()) co_return;
  for (size_t i = 0; i < positions.size() && !BotDead(); ++i) {
    if (!listBotID || listBotID->empty() || !positions[i]) continue;
    const Ref<Transform>& seat = positions[i];
    Ref<BotNetwork> rider = manager->SpawnBot(listBotID->front(), seat->Position(), BotManager::SpawnType::None, seat);
    if (rider) {
      listBotID->erase(listBotID->begin());
      const RiderKind kind = RiderKind::Of(rider);
      // Records which kind of rider sits here, because Jumping and DeadBot choose their calls by
      // the field that is set.
      BotValue value{rider, nullptr, nullptr};
      if (kind.humanMove) {
        rider->GetTransform()->SetParent(seat, true);
        kind.humanMove->SetStartJeep(seat);
        value.humanMove = kind.humanMove;
      } else if (kind.humanPlus) {
        rider->GetTransform()->SetParent(seat, true);
        kind.humanPlus->ChangeAnimOverride(HumanMoveBase_Plus::kOverrideGiven, OverrideType3);
        kind.humanPlus->SetBotStartOnCar("Bot_OnVehicle_Idle", 0, Ref<BotNetwork>(), -1);
        value.humanNew = kind.humanPlus;
      } else {
        // With its navigation on, the rider could be pulled off the seat; OutJump turns it on
        // again.
        if (kind.botNav) kind.botNav->SetEnabled(false);
        rider->GetTransform()->SetLocalPosition(Vector3::Zero());
        if (kind.botAnimatorController) kind.botAnimatorController->ChangeBoadController(true, OverrideType);
        if (kind.botAtor) kind.botAtor->Play("BoadIdle");
      }
      listBot.push_back(value);
      rider->IsDead.AddListener(Bind<&D_Car::OndeadBot>(this));
    }
    co_await waitForSecs;
  }
}

// The event does not say which rider died, so the list is searched for dead ones. Each is
// detached, so that the body does not ride along, and stops being listened to.
void D_Car::OndeadBot(bool) {
  for (const BotValue& r : listBot) {
    if (!r.botNet || !r.botNet->Dead) continue;
    r.botNet->GetTransform()->SetParent(Ref<Transform>(), true);
    r.botNet->IsDead.RemoveListener(Bind<&D_Car::OndeadBot>(this));
  }
}

Routine D_Car::Jumping() {
  // Works on a copy because listBot may be cleared during the waits, by OnDisable for example.
  const std::vector<BotValue> riders = listBot;
  for (const BotValue& r : riders) {
    const float gap = BattleRandom::Source().Range(0.1f, 0.3f);
    if (r.humanMove)
      r.humanMove->StartJumpOutJeep();
    else if (r.humanNew)
      r.humanNew->SetBotJumpOut(0, Ref<GameObject>());
    else if (r.botNet && !r.botNet->Dead)
      StartCoroutine(OutJump(r));
    co_await WaitForSeconds(gap);
  }
  // Gives the last riders time to get clear before the vehicle moves; OutJump alone takes 1.4 s.
  co_await WaitForSeconds(3);
  if (!BotDead()) {
    // From here on the riders no longer belong to the vehicle, so DeadBot finds none to take with
    // it.
    RemoveListBot();
    StartCoroutine(OnEnObs(false));
  }
  co_await WaitForSeconds(0.2f);
  if (!BotDead()) MoveBasic();
}

// Handles riders without a move component of their own: detach, play the jump, then give
// navigation back after 1.4 s if the rider is still alive.
Routine D_Car::OutJump(BotValue rider) {
  if (!rider.botNet || rider.botNet->Dead || rider.humanMove) co_return;
  const RiderKind kind = RiderKind::Of(rider.botNet);
  if (OverrideType2 && kind.botAnimatorController)
    kind.botAnimatorController->ChangeBoadController(true, OverrideType2);
  rider.botNet->GetTransform()->SetParent(Ref<Transform>(), true);
  if (kind.botAtor) kind.botAtor->Play("BoadJump");
  co_await WaitForSeconds(1.4f);
  if (kind.botAnimatorController) kind.botAnimatorController->ChangeJumpController(false);
  Ref<EnemyNavMesh> nav = rider.botNet->GetGameObject()->GetComponent<EnemyNavMesh>();
  if (!rider.botNet->Dead && nav) {
    nav->IsSetAgentActive = true;
    nav->EnableNavMeshAgent(true);
    nav->SetMoveDestination();
  }
}

void D_Car::RemoveListBot() {
  // A dead vehicle keeps its list, because DeadBot still has to go through the riders.
  if (BotDead()) return;
  for (const BotValue& r : listBot)
    if (r.botNet) r.botNet->IsDead.RemoveListener(Bind<&D_Car::OndeadBot>(this));
  listBot.clear();
}

void D_Car::KillBotNotSpawm() {
  if (!listBotID) return;
  SpawmBotBase::CreditUnspawned(listBotID, 0);
  // Both the off-mesh kill and the death itself credit the riders left: each is credited once.
  listBotID->clear();
}

Routine D_Car::KillBotNotSpawmAsync() {
  co_await WaitForNextFrame();
  KillBotNotSpawm();
}

// ---- death

void D_Car::SetOnDead(bool isDead) {
  if (!isDead) return;
  if (shadow) shadow->SetActive(false);
  if (killJoyAnim) killJoyAnim->SetTrigger(BattleRandom::Source().Range(0, 2) == 0 ? "Dead" : "DeadMirror");
  if (navAgent) navAgent->SetEnabled(false);
  turnback = false;
  StopWheels();
  if (RotaBody) RotaBody->enableCheckMap = false;
  // Cancels the pending turn, arrival check and return to patrol. Routines are not Invoke calls,
  // so they look at BotDead() themselves.
  CancelInvoke();
  StartCoroutine(OnEnObs(true));
  switch (typeBot) {
    case kTroopTank:
    case kAmphibian:
    case kCarrier:
      StartCoroutine(KillBotNotSpawmAsync());
      break;
    case kJeep:
      StartCoroutine(DeadBot());
      break;
    default:
      break;
  }
}

// Takes the seated riders down with the jeep, after crediting those who never spawned. It goes
// through a copy, because the waits let listBot change.
Routine D_Car::DeadBot() {
  co_await WaitForNextFrame();
  KillBotNotSpawm();
  const std::vector<BotValue> riders = listBot;
  for (const BotValue& r : riders) {
    if (!r.botNet || r.botNet->Dead) continue;
    // Riders 6 units away or farther have got clear and survive; one at 5.9 dies with the jeep.
    if (Vector3::Distance(r.botNet->GetTransform()->Position(), GetTransform()->Position()) >= 6) continue;
    if (r.humanMove) {
      r.humanMove->SetDeadOnJeepExPlosion();
      co_await waitForSecs;
    } else {
      r.botNet->GetTransform()->SetParent(Ref<Transform>(), true);
    }
    // Set before the damage, so that it is already in place when the death is handled.
    r.botNet->DeadByExplosion = 5;
    r.botNet->BotTakeDamage(true, 1, kForcedKillDamage, false);
    r.botNet->GetTransform()->SetParent(Ref<Transform>(), true);
  }
}

// ---- status effects

void D_Car::GetEFX(int WhatEfx, Ref<GameObject>) {
  const ::RocketEffectData* data = RocketEffectData.FindEffectData(WhatEfx);
  if (!data) return;
  if (WhatEfx != static_cast<int>(EffectType::None) && canvas) StartCoroutine(OnCanvas(data->spriteImage));
  switch (static_cast<EffectType>(WhatEfx)) {
    case EffectType::Electricity:
      if (electricity && !BotDead()) StartCoroutine(Electricity());
      break;
    case EffectType::Frozen:
      if (frozen && !BotDead()) StartCoroutine(Frozen());
      break;
    case EffectType::Flame:
      if (flame && !BotDead()) StartCoroutine(Flame(data->sustainDamage));
      break;
    default:
      break;
  }
}

Routine D_Car::OnCanvas(Ref<UiSprite> img) {
  canvas->SetActive(true);
  if (image) image->sprite = img;
  co_await WaitForSeconds(2);
  if (canvas) canvas->SetActive(false);
}

// Stuns for 10 s: the agent stops, and the electric flag holds back both aiming and shots.
Routine D_Car::Electricity() {
  electric = true;
  if (navAgent && navAgent->IsOnNavMesh()) {
    navAgent->SetIsStopped(true);
    if (Ani_Manager) Ani_Manager->Moving = false;
  }
  electricity->SetActive(true);
  co_await WaitForSeconds(10);
  if (navAgent && navAgent->IsOnNavMesh()) {
    navAgent->SetIsStopped(false);
    // The wheels start again only if the vehicle is not at a firing stop, where it has to stand
    // still.
    if (!StartsFiring && Ani_Manager) {
      Ani_Manager->Moving = true;
      Ani_Manager->RunAllWheel();
    }
  }
  if (electricity) electricity->SetActive(false);
  electric = false;
}

// Halves the drive speed and the yaw easing for 10 s; a move speed of 5 becomes 2.5.
Routine D_Car::Frozen() {
  frozen->SetActive(true);
  slow_time = 0.5f;
  if (navAgent) navAgent->speed = 0.5f * MoveSpeed();
  co_await WaitForSeconds(10);
  if (navAgent) navAgent->speed = MoveSpeed();
  if (frozen) frozen->SetActive(false);
  slow_time = 1;
}

// Deals dame five times, 0.4 s apart: a value of 20 adds up to 100, with the last hit at 1.6 s and
// the flame off at about 2.1 s.
Routine D_Car::Flame(int dame) {
  flame->SetActive(true);
  for (int i = 0; i < 5; ++i) {
    if (!BotDead()) Bot->BotTakeDamage(true, 1, dame, false);
    co_await WaitForSeconds(0.4f);
  }
  co_await WaitForSeconds(0.1f);
  if (flame) flame->SetActive(false);
}

void D_Car::StartSmoke() { StartCoroutine(OnSmokeDount()); }

// Detaches the smoke with its world pose kept, so the cloud stays where it was released while the
// vehicle drives on. It goes out after 45 s, and the next OnEnable reattaches it.
Routine D_Car::OnSmokeDount() {
  if (BotDead() || !SmokeDount) co_return;
  SmokeDount->SetActive(true);
  SmokeDount->GetTransform()->SetParent(Ref<Transform>(), true);
  co_await WaitForSeconds(45);
  if (SmokeDount) SmokeDount->SetActive(false);
}
