/*
 * Moves the boss through a repeating cycle held in IntState: drive to a drop point, turn to the
 * player, let the troops out, then tour patrol points and fire the bazooka at each. FindDirection
 * and Turn start every leg, StartCheckDistance notices the arrival, and NextState picks what
 * follows. After kBazookaStops firings the cycle returns to a drop point. Steps are linked by
 * Invoke with method names and by coroutines, while Update only aims the two turrets as isBzk and
 * isLine allow.
 */
#include "enemies/wheeled/D_Boss_car.h"

#include "battle/enemy/EnemyShooter.h"
#include "battle/enemy/TUtilities.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/server.h"
#include "enemies/infantry/HumanMoveBase.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/vehicles/D_Synthetic.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/VMF_Helper.h"

using VelmorFW::EventDriven::Bind;

namespace {
constexpr int kMiniRocket = 4;
}  // namespace

void D_Boss_car::Awake() {
  // OnEnable adds its listeners to Bot without testing it, so it has to be found here when it was
  // not assigned.
  if (!Bot) Bot = GetComponent<BotNetwork>();
  if (!navAgent) navAgent = GetComponent<NavMeshAgent>();
}

void D_Boss_car::OnEnable() {
  if (Dead()) return;
  if (!listening_) {
    Bot->IsDead.AddListener(Bind<&D_Boss_car::SetOnDead>(this));
    Bot->SocketO_OnIsTargetOfRocket.AddListener(Bind<&D_Boss_car::TargetBzk>(this));
    listening_ = true;
  }
  player = TUtilities::TargetTrans();
  Speed = state && state->enemyStats ? state->enemyStats->moveSpeed : 0;
  // Each life reads its house afresh (the lists are only ever appended to).
  wayPointList.clear();
  ListPointSpawnBot.clear();
  D_Synthetic::ListPoint(&wayPointList, &ListPointSpawnBot, Bot);
  // Flags left from the last life would have Update aiming, or MovingCircle circling, before the
  // first leg begins.
  isBzk = isLine = isSpawn = B_MovingCircle = false;
  numberFiring = 0;
  IntState = kToDrop;
  MovingSpawnBot();
}

void D_Boss_car::OnDisable() {
  // Off when disabled: a reused boss would otherwise answer every lock twice.
  if (listening_ && Bot) {
    Bot->IsDead.RemoveListener(Bind<&D_Boss_car::SetOnDead>(this));
    Bot->SocketO_OnIsTargetOfRocket.RemoveListener(Bind<&D_Boss_car::TargetBzk>(this));
  }
  listening_ = false;
  // Drops pending Turn, StartCheckDistance and MovingCircle calls, which would otherwise steer the
  // next life as well.
  CancelInvoke();
}

bool D_Boss_car::CallOperation(std::string_view name, const OperationArg& arg) {
  // These are the same three names that the class passes to Invoke, so the table and those strings
  // must be kept in step.
  static const OperationTable<D_Boss_car> table{{"Turn", &D_Boss_car::Turn},
                                                {"StartCheckDistance", &D_Boss_car::StartCheckDistance},
                                                {"MovingCircle", &D_Boss_car::MovingCircle}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

void D_Boss_car::MovingAll(int i) {
  // Set before the move starts, because FindDirection calls Turn straight away and Turn reads the
  // state.
  IntState = i;
  if (i == kTouring)
    MovingWayPoint();
  else if (i == kToDrop)
    MovingSpawnBot();
  else if (i == kFacingPlayer)
    LootAtPlayer();
}

void D_Boss_car::MovingSpawnBot() {
  isSpawn = false;
  numberFiring = 0;
  if (ListPointSpawnBot.empty()) {
    Debug::LogError("D_Boss_car: the house has no drop point");
    return;
  }
  // Takes the points in turn and wraps: with three of them, index 1 leads to 2 and 2 back to 0.
  CurrentPointSpawn = CurrentPointSpawn + 1 < static_cast<int>(ListPointSpawnBot.size()) ? CurrentPointSpawn + 1 : 0;
  FindDirection(ListPointSpawnBot[static_cast<size_t>(CurrentPointSpawn)]);
}

void D_Boss_car::MovingWayPoint() {
  if (wayPointList.empty()) {
    Debug::LogError("D_Boss_car: the house has no patrol point");
    return;
  }
  CurrentWayPoint = CurrentWayPoint + 1 < static_cast<int>(wayPointList.size()) ? CurrentWayPoint + 1 : 0;
  FindDirection(wayPointList[static_cast<size_t>(CurrentWayPoint)]);
}

void D_Boss_car::LootAtPlayer() {
  // Ends the straight-line fire: Update stops aiming that gun, and LineGun leaves its loop at its
  // next check.
  isLine = false;
  if (player) FindDirection(player->Position());
}

void D_Boss_car::FindDirection(Vector3 target) {
  if (directionTurn) {
    directionTurn->LookAt(target);
    // The side is chosen once per leg and kept by Turn. With a target almost straight behind, the
    // angle can flip between 179 and -179, and choosing again each time could send the boss back
    // and forth.
    TurnRight = TUtilities::ConvertAngle180(directionTurn->LocalEulerAngles().y) >= 0;
  }
  CurrentMovePoint = target;
  Turn();
}

void D_Boss_car::Turn() {
  if (Dead()) return;
  float yaw = 0;
  if (directionTurn) {
    directionTurn->LookAt(CurrentMovePoint);
    yaw = TUtilities::ConvertAngle180(directionTurn->LocalEulerAngles().y);
  }
  // Beyond 20 degrees it steers for the marker on the chosen side and looks again in 0.1 seconds.
  // At 35 it keeps turning; at 20 or less the turn is over.
  if (std::fabs(yaw) > 20) {
    const Ref<Transform>& marker = TurnRight ? Right : Left;
    if (marker) SetDestinationNav(marker->Position());
    Invoke("Turn", 0.1f);
    return;
  }
  // Facing the player is only a turn, so no drive follows. The point was taken in LootAtPlayer and
  // does not follow the player.
  if (IntState == kFacingPlayer) {
    NextState();
    return;
  }
  isLine = true;
  SetDestinationNav(CurrentMovePoint);
  setOffAt_ = Time::TimeSinceLevelLoad();
  // The first arrival check waits for the estimated travel time; after that it repeats every 0.1
  // seconds.
  Invoke("StartCheckDistance", D_Synthetic::TimeToMoving(GetTransform()->Position(), CurrentMovePoint, navAgent));
}

void D_Boss_car::StartCheckDistance() {
  // A point it cannot get near counts as reached after the time-out, so the cycle goes on.
  if (DistanceTarget(CurrentMovePoint) || Time::TimeSinceLevelLoad() - setOffAt_ >= kArrivalTimeOut) {
    StartCoroutine(On_Off_Smoke());
    NextState();
    return;
  }
  Invoke("StartCheckDistance", 0.1f);
}

void D_Boss_car::NextState() {
  switch (IntState) {
    case kFacingPlayer:
      // No state change here: SpawnEnemy itself moves on to the tour once the troops are out.
      StartCoroutine(SpawnEnemy());
      break;
    case kToDrop:
      IntState = kFacingPlayer;
      LootAtPlayer();
      break;
    case kTouring:
      StartFire();
      break;
    default:
      break;
  }
}

// Fires nothing itself. Raising isBzk lets Update aim, and the zeroed counters make both guns earn
// their five aimed frames again.
void D_Boss_car::StartFire() {
  Nb_Bzk = 0;
  Nb_Line = 0;
  isBzk = true;
  isLine = false;
}

Routine D_Boss_car::On_Off_Smoke() {
  // The state's number serves as the delay in seconds.
  co_await WaitForSeconds(static_cast<float>(IntState));
  if (!Smoke) co_return;
  if (player) Smoke->GetTransform()->LookAt(player->Position());
  Smoke->SetActive(true);
  co_await WaitForSeconds(40);
  Smoke->SetActive(false);
}

void D_Boss_car::Update() {
  if (isBzk && Bot && Yaw && Pitch && !Bot->Dead) LookAtPlayer();
  if (isLine && Bot && YawLine && PitchLine && !Bot->Dead && !isSpawn) LookAtPlayerLine();
}

void D_Boss_car::LookAtPlayer() {
  if (!D_Synthetic::Yaw_Pitch(player, checkBzk, Yaw, Pitch, 2, 2)) return;
  // Counts frames on target in total; a miss does not reset it. Testing for exactly 5 fires once,
  // although aiming goes on while isBzk is set.
  if (++Nb_Bzk == 5) Fire_BZK();
}

void D_Boss_car::Fire_BZK() {
  D_Synthetic::BackTurret(YawLine, PitchLine, 2, 1);
  // Stays true so that the turret keeps following the player through the waits in BazookaStop.
  isBzk = true;
  isLine = false;
  StartCoroutine(BazookaStop());
}

void D_Boss_car::FireBazooka() {
  if (Dead() || !Shoot || !player) return;
  Shoot->bullets = 1;
  if (state) state->isAttacking = true;
  Shoot->Fire_FireOtherBullet(player, false, true);
}

Routine D_Boss_car::BazookaStop() {
  co_await WaitForSeconds(2);
  // Counts stops, not shots: each stop fires twice, 2 and 5 seconds in, and the turret swings back
  // at 5.7.
  ++numberFiring;
  FireBazooka();
  co_await WaitForSeconds(3);
  FireBazooka();
  co_await WaitForSeconds(0.5f);
  co_await WaitForSeconds(0.2f);
  D_Synthetic::BackTurret(Yaw, Pitch, 2, 1);
  isBzk = false;
  if (numberFiring < kBazookaStops) {
    StartCoroutine(MoveCircle());
  } else {
    MovingAll(kToDrop);
    numberFiring = 0;
  }
}

Routine D_Boss_car::MoveCircle() {
  isBzk = false;
  isLine = false;
  B_MovingCircle = true;
  MovingCircle();
  co_await WaitForSeconds(6);
  // Clearing the flag is what ends the circling: the next MovingCircle call, at most about 0.2
  // seconds later, heads for the next patrol point instead.
  B_MovingCircle = false;
}

void D_Boss_car::MovingCircle() {
  if (B_MovingCircle) {
    const Ref<Transform>& marker = RandomLR != 0 ? RightCircle : LeftCircle;
    if (marker) SetDestinationNav(marker->Position());
    Invoke("MovingCircle", 0.2f);
    return;
  }
  IntState = kTouring;
  MovingWayPoint();
}

void D_Boss_car::LookAtPlayerLine() {
  if (!D_Synthetic::Yaw_Pitch1(player, checkLine, YawLine, PitchLine, 5, 2)) return;
  // The exact match starts one LineGun loop; another needs Nb_Line set back to zero, which
  // StartFire and SpawnEnemy do.
  if (++Nb_Line == 5) StartCoroutine(LineGun());
}

Routine D_Boss_car::LineGun() {
  while (isLine && !isSpawn && !Dead()) {
    if (Shoot && player) Shoot->Fire_FireABullet(player);
    co_await WaitForSeconds(2);
  }
}

void D_Boss_car::CarryAttributeBot() {
  // Works on a clone, so the list in the statistics stays separate from the one kept here.
  if (state && state->HaveCarryAttributes()) carryAttributes = VMF_Helper::Clone(state->enemyStats->CarryAttributes);
  listBotID = carryAttributes && !carryAttributes->empty()
                  ? TUtilities::GetListBotSpawnConfigCarryAttributes(carryAttributes)
                  : NewList<Ref<BotSpawnConfig>>();
}

Routine D_Boss_car::SpawnEnemy() {
  CarryAttributeBot();
  Nb_Line = 0;
  co_await WaitForSeconds(1);
  if (!listBotID || listBotID->empty()) co_return;
  // Silences the straight-line gun while the troops get out.
  isSpawn = true;
  if (navAgent && navAgent->IsOnNavMesh()) navAgent->SetIsStopped(true);
  Ref<BotManager> manager = BotManager::Instance();
  while (!listBotID->empty()) {
    while (Dead()) co_await WaitForSeconds(0.5f);
    if (!manager || positions.empty() || !positions[0]) co_return;
    const Ref<Transform>& door = positions[0];
    Ref<BotNetwork> trooper = manager->SpawnBot(listBotID->front(), door->Position(), BotManager::SpawnType::None, {});
    // The entry is erased only after a successful spawn, so a failed one is tried again half a
    // second later.
    if (!trooper) {
      co_await WaitForSeconds(0.5f);
      continue;
    }
    trooper->GetTransform()->SetParent(door, false);
    trooper->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    listBotID->erase(listBotID->begin());
    // Decides the time handed to LeaveByDoor: 1.5 for a walker, timeOutJump for others. That call
    // is awaited, so troopers leave one after another.
    const bool walker = static_cast<bool>(trooper->GetGameObject()->GetComponent<HumanMoveBase>());
    // A root-motion trooper jumps out as a plain one does.
    co_await RiderKind::LeaveByDoor(Bot, trooper, TypeSpawnCar, walker ? 1.5f : timeOutJump, OverrideType, nullptr,
                                    true);
    co_await WaitForSeconds(0.5f);
  }
  isSpawn = false;
  // A stopped agent accepts a destination but does not move, so it is released before the tour
  // starts.
  if (navAgent && navAgent->IsOnNavMesh()) navAgent->SetIsStopped(false);
  co_await WaitForSeconds(0.5f);
  MovingAll(kTouring);
}

bool D_Boss_car::DistanceTarget(Vector3 target) const { return D_Synthetic::DistanceTarget(target, GetTransform()); }

void D_Boss_car::SetDestinationNav(Vector3 point) {
  // SetOnDead disables the agent, so a MovingCircle call still pending after death sets no
  // destination.
  if (navAgent && navAgent->Enabled()) navAgent->SetDestination(point);
}

// Answers a rocket lock with a small rocket of its own, aimed at the object passed in. Without a
// profile the house number falls back to 0.
void D_Boss_car::TargetBzk(Ref<Transform> obj) {
  BzkPlayer = obj;
  if (!PointMiniRocket || !obj) return;
  const int house = Bot && Bot->Profile ? Bot->Profile->CurrentHouseID : 0;
  TUtilities::SpwamRocket(rocket, BzkPlayer, 0, 0, PointMiniRocket->Position(), PointMiniRocket->Rotation(), false,
                          house, true, kMiniRocket, 25, -1, 1);
}

void D_Boss_car::SetOnDead(bool) {
  if (!navAgent) return;
  navAgent->speed = 0;
  navAgent->SetEnabled(false);
}
