/*
 * Wraps a bot's navigation agent behind orders to move, stop, slow down, turn and hide, with a
 * second version that steers fliers and a component that ramps the agent's speed. Setup comes
 * first, as it supplies the controller and the agent. SetMoveDestination and MovingTo announce a
 * new destination, which starts the ramp. Vehicles and ships facing away from their target first
 * drive along a circle of points in a coroutine, and its running flag keeps the patrol decision
 * from ending the leg meanwhile.
 */
#include "battle/enemy/EnemyNavMesh.h"

#include <algorithm>

#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "engine/nav/NavAgentDistance.h"
#include "framework/Delegate.h"
#include "framework/VMF_Helper.h"
#include "framework/VelmorExtensions.h"

using VelmorFW::EventDriven::Bind;

void EnemyNavMesh::Setup(const Ref<StateController>& c) {
  controller = c;
  if (!navMeshAgent) navMeshAgent = GetComponent<NavMeshAgent>();
  // Points of a turn count as reached one unit earlier than a real destination: a stopping
  // distance of 2 gives 3.
  if (navMeshAgent) turnStoppingDistance = navMeshAgent->stoppingDistance + 1;
}

void EnemyNavMesh::StopAgent() {
  if (!navMeshAgent || !navMeshAgent->IsOnNavMesh()) return;
  navMeshAgent->SetVelocity(Vector3::Zero());
  navMeshAgent->SetIsStopped(true);
}

void EnemyNavMesh::ResetPath() {
  if (IsMove && navMeshAgent && navMeshAgent->HasPath()) navMeshAgent->ResetPath();
}

void EnemyNavMesh::ResumeAgent(bool forceResume) {
  if ((IsMove || forceResume) && navMeshAgent && navMeshAgent->IsOnNavMesh()) navMeshAgent->SetIsStopped(false);
}

// `forceMove` overrides IsMove here but is not passed on, so a repeat of the current destination
// is still ignored.
void EnemyNavMesh::SetDestination(Vector3 point, bool forceMove) {
  if (IsMove || forceMove) SetMoveDestination(point, true, false);
}

// The point is kept in movePoint even when the order is refused. An agent off the mesh is switched
// off and brought back through SetAgentActive, which sets the unit on the mesh; without
// `setAgentActive` it stays off and the order ends there. An order is also refused until PathDone.
void EnemyNavMesh::SetMoveDestination(Vector3 p, bool setAgentActive, bool forceMove) {
  movePoint = p;
  if (!navMeshAgent) return;
  if (!navMeshAgent->IsOnNavMesh()) {
    navMeshAgent->SetEnabled(false);
    if (setAgentActive) SetAgentActive(true);
  }
  if (!navMeshAgent->Enabled() || !navMeshAgent->IsOnNavMesh() || !PathDone()) return;
  // Height is left out: (4, 0.2, 7) and (4, 0, 7) are the same destination, neither sent nor
  // announced again unless forced.
  Vector3 d = navMeshAgent->Destination();
  if (forceMove || d.x != p.x || d.z != p.z) {
    navMeshAgent->SetDestination(p);
    navMeshAgent->SetIsStopped(false);
    pathToTrace = true;
    SocketO_StartMove.Publish();
  }
}

// Replaces a path under way without waiting for it or comparing destinations, as the successive
// points of a turn need. After an invalid path the order is refused.
void EnemyNavMesh::MovingTo(Vector3 p, bool forceMove) {
  if (!(IsMove || forceMove) || !navMeshAgent) return;
  if (navMeshAgent->PathStatus() == NavMeshPathStatus::PathInvalid) return;
  navMeshAgent->SetIsStopped(false);
  navMeshAgent->SetDestination(p);
  pathToTrace = true;
  SocketO_StartMove.Publish();
}

// The answer to a path request can come later, so the orders only raise pathToTrace; calls made
// before the answer leave it up, and the first one after it reports.
void EnemyNavMesh::TracePathWhenAnswered() {
  if (!pathToTrace || !navMeshAgent || navMeshAgent->PathPending()) return;
  pathToTrace = false;
  NavMeshPathStatus status = navMeshAgent->PathStatus();
  BattleTrace::Path(controller && controller->botNet ? controller->botNet->Id() : 0, navMeshAgent->Destination(),
                    status == NavMeshPathStatus::PathComplete  ? "complete"
                    : status == NavMeshPathStatus::PathPartial ? "partial"
                                                               : "invalid",
                    navMeshAgent->Path().Corners());
}

// Tells that the path search is settled, not that the bot has arrived. A partial path keeps this
// false for as long as the agent holds it.
bool EnemyNavMesh::PathDone() {
  if (!navMeshAgent) return false;
  if (!navMeshAgent->HasPath() && !navMeshAgent->PathPending()) return true;
  return navMeshAgent->PathStatus() == NavMeshPathStatus::PathComplete && !navMeshAgent->PathPending();
}

bool EnemyNavMesh::CanStopByDistance() {
  if (!navMeshAgent) return false;
  return navMeshAgent->PathStatus() == NavMeshPathStatus::PathComplete && navMeshAgent->IsOnNavMesh() &&
         RemainingDistanceAtMost(*navMeshAgent, navMeshAgent->stoppingDistance) && !navMeshAgent->PathPending();
}

bool EnemyNavMesh::TurnCanStopByDistance() {
  if (!navMeshAgent) return false;
  return navMeshAgent->PathStatus() == NavMeshPathStatus::PathComplete && navMeshAgent->IsOnNavMesh() &&
         RemainingDistanceAtMost(*navMeshAgent, turnStoppingDistance) && !navMeshAgent->PathPending();
}

bool EnemyNavMesh::IsOnNavMesh() { return navMeshAgent && navMeshAgent->IsOnNavMesh(); }

bool EnemyNavMesh::PathComplete() {
  return navMeshAgent && navMeshAgent->PathStatus() == NavMeshPathStatus::PathComplete;
}

bool EnemyNavMesh::IsStop() { return navMeshAgent && navMeshAgent->IsOnNavMesh() && navMeshAgent->IsStopped(); }

// Tests the unit's position, not the agent's state, so it also serves an agent that is off. The
// mesh may lie below the unit but not above it: at height 1, mesh at 0.9 within the threshold
// passes, mesh at 1.1 does not.
bool EnemyNavMesh::IsAgentOnNavMesh() {
  Vector3 me = GetTransform()->Position();
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(me, hit, onMeshThreshold, NavMesh::AllAreas)) return false;
  return Mathf::Approximately(hit.position.x, me.x) && Mathf::Approximately(hit.position.z, me.z) &&
         hit.position.y <= me.y + 1e-4f;
}

// From three corners on, the legs are summed on the ground plane: (0, 0), (3, 4), (3, 10) give 5 +
// 6 = 11. Shorter paths use the agent's own figure, or 0 off the mesh.
float EnemyNavMesh::GetRemainingDistance() {
  if (!navMeshAgent) return 0;
  NavMeshPath path = navMeshAgent->Path();
  const std::vector<Vector3>& corners = path.Corners();
  if (corners.size() < 3) return navMeshAgent->IsOnNavMesh() ? navMeshAgent->RemainingDistance() : 0;
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    Vector3 a = corners[i - 1], b = corners[i];
    sum += Vector2::Distance({a.x, a.z}, {b.x, b.z});
  }
  return sum;
}

Vector3 EnemyNavMesh::GetClosesPoint(Vector3 p) {
  NavMeshHit hit;
  return NavMesh::SamplePosition(p, hit, onMeshThreshold, NavMesh::AllAreas) ? hit.position : p;
}

void EnemyNavMesh::SetAgentActive(bool v) {
  if (!navMeshAgent) return;
  const bool enable = v && IsSetAgentActive;
  // Switching off an agent that is off already changes nothing, so the mesh is not searched for
  // it: units aboard a carrier pass here as they are unloaded, far from the mesh.
  if (!enable && !navMeshAgent->Enabled()) return;
  Vector3 point;
  // Without a mesh point the agent is left as it is, even when asked to go off.
  if (!VMF_Helper::RandomPoint(GetTransform()->Position(), 0, point)) return;
  // The unit is moved before the agent is enabled, so that the agent starts on the mesh.
  if (enable) GetTransform()->SetPosition(point);
  navMeshAgent->SetEnabled(enable);
}

// Neither searches the mesh nor moves the unit, unlike SetAgentActive; both obey IsSetAgentActive.
void EnemyNavMesh::EnableNavMeshAgent(bool v) {
  if (navMeshAgent) navMeshAgent->SetEnabled(v && IsSetAgentActive);
}

// Chooses the hide point with the shortest path, not the shortest line. Negative lengths are
// skipped: -1, 12, 9 choose the third point. If all are negative the first is taken; a unit off
// the mesh keeps its previous choice.
void EnemyNavMesh::FindABush(bool forceFind) {
  if (!(IsMove || forceFind) || !controller || controller->hidePointList.empty() || !navMeshAgent) return;
  if (!navMeshAgent->IsOnNavMesh()) {
    navMeshAgent->SetEnabled(false);
    SetAgentActive(true);
  }
  try {
    if (!IsAgentOnNavMesh()) return;
    const std::vector<HidePoint>& points = controller->hidePointList;
    NavMeshPath path;
    int best = -1;
    float bestLength = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      navMeshAgent->CalculatePath(points[i].Hide, path);
      float length = VelmorExtensions::GetLength(path);
      if (length < 0) continue;
      if (best < 0 || length < bestLength) {
        best = static_cast<int>(i);
        bestLength = length;
      }
    }
    currentHidePoint_ = points[best < 0 ? 0 : best];
  } catch (const std::exception& e) {
    Debug::LogError(std::string(e.what()) + " " + GetGameObject()->Name());
  }
}

// Raises no pathToTrace and publishes no start, so neither a trace nor a speed ramp follows.
void EnemyNavMesh::SetPath(Vector3 p) {
  if (!IsMove || !navMeshAgent) return;
  try {
    if (!navMeshAgent->IsOnNavMesh()) {
      navMeshAgent->SetEnabled(false);
      SetAgentActive(true);
    }
    if (IsAgentOnNavMesh()) {
      NavMeshPath path;
      navMeshAgent->CalculatePath(p, path);
      navMeshAgent->SetPath(path);
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string(e.what()) + " " + GetGameObject()->Name());
  }
}

void EnemyNavMesh::MoveToHidePoint() {
  if (currentHidePoint_) SetMoveDestination(currentHidePoint_->Hide, true, true);
}

void EnemyNavMesh::SetMoveSpeed(float speed, bool isRun) {
  // Refused during a timed slow, so currentSpeed still holds the speed to return to.
  if (IsTakeSlow) return;
  if (navMeshAgent) navMeshAgent->speed = speed;
  currentSpeed = speed;
  IsRun.Publish(isRun);
}

// Slows multiply: speed 4 with Down 0.5 gives 2, and a second one gives 1. A new timed slow
// restarts the clock for all of them. One without a time starts no timer and leaves IsTakeSlow
// alone.
void EnemyNavMesh::TakeSlow(const Ref<Korvane::ConfigData::Models::SkillSlow>& skillSlow) {
  if (!skillSlow || !navMeshAgent) return;
  navMeshAgent->speed = navMeshAgent->speed * skillSlow->Down;
  if (!(skillSlow->Time > 0)) return;
  if (coroutineSlowDown) StopCoroutine(coroutineSlowDown);
  IsTakeSlow = true;
  coroutineSlowDown = StartCoroutine(CoolingDown(skillSlow->Time));
}

Routine EnemyNavMesh::CoolingDown(float time) {
  co_await WaitForSeconds(time);
  // Cleared first, or SetMoveSpeed would return without restoring anything.
  IsTakeSlow = false;
  SetMoveSpeed(currentSpeed, false);
}

void EnemyNavMesh::ResetState() {
  if (controller) controller->ResetState();
}

float EnemyNavMesh::AngleTo(Vector3 target) const {
  Ref<Transform> t = GetTransform();
  return Vector3::Angle(t->Forward(), target - t->Position());
}

void EnemyNavMesh::TurnAround(Vector3 p, bool forceMove) {
  if (!(IsMove || forceMove)) return;
  const auto& stats = controller ? controller->enemyStats : Ref<StateController::EnemyStats>();
  bool turner = stats && (stats->IsVehicle() || stats->IsSwimmingCar() || stats->IsBattleShip());
  // An inactive object can't run the turn's coroutine, so it gets the direct order.
  if (turner && GetGameObject()->ActiveInHierarchy() && AngleTo(p) > minAngle) {
    CreatePoints(p, true);
    return;
  }
  SetDestination(p, forceMove);
}

// Lays points on a full circle whose centre is turnRadius to the target's side. For a unit facing
// +z with the target on its right, yaw -90 is its own place and comes first; with 8 points, -45
// and 0 follow. On the left it starts at +90 and puts each point in front, which reverses the
// drive: 45, 0, -45, with its own place last. A target exactly ahead or behind adds no points.
void EnemyNavMesh::CreatePoints(Vector3 target, bool moveToTarget) {
  Ref<Transform> t = GetTransform();
  float yaw = t->LocalEulerAngles().y;
  movePoints.clear();
  float side = Vector3::Dot(target - t->Position(), t->Right());
  Vector3 centre = t->Position();
  if (side < 0) {
    centre = t->Position() - t->Right() * turnRadius;
    yaw += 90;
  } else if (side > 0) {
    centre = t->Position() + t->Right() * turnRadius;
    yaw -= 90;
  }
  for (int i = 0; i < pointAmount; ++i) {
    float r = yaw * 0.017453292f;
    Vector3 point{centre.x + Mathf::Sin(r) * turnRadius, centre.y, centre.z + Mathf::Cos(r) * turnRadius};
    if (side < 0)
      movePoints.insert(movePoints.begin(), point);
    else if (side > 0)
      movePoints.push_back(point);
    yaw += 360.0f / static_cast<float>(pointAmount);
  }
  StartCoroutine(SetDestinationAsync(movePoints, target, moveToTarget));
}

// `points` is a copy, so a later CreatePoints may clear movePoints. CheckAngle runs alongside and
// stops the agent once the unit faces the target; IsStop then ends the wait and skips the
// remaining points.
Routine EnemyNavMesh::SetDestinationAsync(std::vector<Vector3> points, Vector3 target, bool moveToTarget) {
  coroutineRunning = true;
  // A stop left from before would make IsStop skip every point.
  ResumeAgent(true);
  if (checkAngle) StopCoroutine(checkAngle);
  checkAngle = StartCoroutine(CheckAngle(target));
  for (Vector3 point : points) {
    if (IsStop()) continue;
    MovingTo(point, true);
    co_await WaitUntil([this] { return TurnCanStopByDistance() || IsStop(); });
  }
  // MovingTo also lifts the stop that CheckAngle set. A turn without a move ends by ordering the
  // unit to where it stands.
  if (AngleTo(target) <= minAngle) {
    if (moveToTarget) {
      MovingTo(target, true);
    } else {
      MovingTo(GetTransform()->Position(), true);
      SocketO_TurnDone.Publish();
    }
  } else {
    ResetState();
  }
  coroutineRunning = false;
}

Routine EnemyNavMesh::CheckAngle(Vector3 target) {
  for (;;) {
    co_await WaitForFixedUpdate();
    if (AngleTo(target) <= minAngle) {
      StopAgent();
      co_return;
    }
  }
}

// ---- flying enemies

void EnemyFly::Setup(const Ref<StateController>& c) {
  controller = c;
  if (!autonomousVehicle) autonomousVehicle = GetComponent<SteeringVehicle>();
  if (!steerForPoint) steerForPoint = GetComponent<SteerForPoint>();
}

void EnemyFly::StopAgent() {
  if (autonomousVehicle) autonomousVehicle->canMove = false;
}

void EnemyFly::ResumeAgent(bool) {
  if (autonomousVehicle) autonomousVehicle->canMove = true;
}

bool EnemyFly::IsStop() { return autonomousVehicle && !autonomousVehicle->canMove; }

bool EnemyFly::CanStopByDistance() { return steerForPoint && steerForPoint->ReportedArrival(); }

// A flier under way keeps its target: a new point is taken only once arrival is reported. Both
// flags are ignored, so forcing changes nothing.
void EnemyFly::SetMoveDestination(Vector3 p, bool, bool) {
  if (!steerForPoint || !CanStopByDistance()) return;
  steerForPoint->SetTargetPoint(p);
  steerForPoint->SetEnabled(true);
}

void EnemyFly::SetDestination(Vector3 point, bool) {
  if (IsMove) SetMoveDestination(point, true, false);
}

// Does not ask IsMove, unlike SetDestination.
void EnemyFly::MovingTo(Vector3 p, bool) { SetMoveDestination(p, true, false); }
void EnemyFly::SetPath(Vector3 p) { SetMoveDestination(p, true, false); }

void EnemyFly::SetAgentActive(bool v) {
  if (autonomousVehicle) autonomousVehicle->SetEnabled(v);
  if (steerForPoint) steerForPoint->SetEnabled(v);
}

void EnemyFly::SetMoveSpeed(float speed, bool) {
  if (autonomousVehicle) autonomousVehicle->maxSpeed = speed;
  currentSpeed = speed;
}

// Measures straight lines instead of paths. A point must be nearer than 1000 to be chosen;
// otherwise the first in the list stands.
void EnemyFly::FindABush(bool) {
  if (!controller || controller->hidePointList.empty()) return;
  Vector3 me = GetTransform()->Position();
  float best = 1000;
  const HidePoint* chosen = &controller->hidePointList.front();
  for (const HidePoint& p : controller->hidePointList) {
    float d = Vector3::Distance(me, p.Hide);
    if (d < best) {
      best = d;
      chosen = &p;
    }
  }
  SetCurrentHidePoint(*chosen);
}

// ---- speed ramps

void EnemyAcceleration::Awake() {
  if (bot && bot->state) enemyNavMesh = bot->state->NavMeshController();
}

void EnemyAcceleration::OnEnable() {
  if (enemyNavMesh) enemyNavMesh->SocketO_StartMove.AddListener(Bind<&EnemyAcceleration::OnStartMove>(this));
}

void EnemyAcceleration::OnDisable() {
  if (enemyNavMesh) enemyNavMesh->SocketO_StartMove.RemoveListener(Bind<&EnemyAcceleration::OnStartMove>(this));
}

void EnemyAcceleration::OnStartMove() { StartCoroutine(SpeedUp()); }

// Climbs from a third of the set speed to all of it in two thirds of castTime: speed 6 with
// castTime 3 starts at 2, gains 2 a second and is full after 2 s. Only then does isSpeedUp let
// Update watch for the slow-down.
Routine EnemyAcceleration::SpeedUp() {
  if (!enemyNavMesh) co_return;
  currentSpeed = enemyNavMesh->currentSpeed;
  if (currentSpeed == 0) co_return;
  float ramp = currentSpeed / 3.0f;
  for (;;) {
    co_await WaitForEndOfFrame();
    ramp += currentSpeed / castTime * Time::DeltaTime();
    Ref<NavMeshAgent> agent = enemyNavMesh->navMeshAgent;
    if (!agent) co_return;
    if (ramp >= currentSpeed) {
      agent->speed = currentSpeed;
      isSpeedUp = true;
      co_return;
    }
    agent->speed = ramp;
  }
}

void EnemyAcceleration::Update() {
  if (!isSpeedUp || !enemyNavMesh) return;
  Ref<NavMeshAgent> agent = enemyNavMesh->navMeshAgent;
  if (agent && agent->Enabled() && agent->IsOnNavMesh() && agent->RemainingDistance() < remainingDistance)
    StartCoroutine(SlowDown());
}

// Falls to a third of the speed in twice castTime: from 6 to 2 with castTime 3 it loses 2/3 a
// second for 6 s. Here currentSpeed is the running value, not the goal.
Routine EnemyAcceleration::SlowDown() {
  // Cleared before the first wait, so that Update doesn't start another slow-down on the next
  // frame.
  isSpeedUp = false;
  currentSpeed = enemyNavMesh->currentSpeed;
  if (currentSpeed == 0) co_return;
  float floor = currentSpeed / 3.0f;
  for (;;) {
    co_await WaitForEndOfFrame();
    currentSpeed -= floor / castTime * Time::DeltaTime();
    Ref<NavMeshAgent> agent = enemyNavMesh->navMeshAgent;
    if (!agent) co_return;
    if (floor >= currentSpeed) {
      agent->speed = floor;
      co_return;
    }
    agent->speed = currentSpeed;
  }
}
