/*
 * Steers a tank's hull along the corners of a path, one frame per call. Corner sets the
 * destination, swings the hull and reports a state, but leaves driving and advancing the path
 * index to its caller. DriveHeavy does the whole step on the tank's own fields, index included.
 */
#include "enemies/common/TankDrive.h"

#include <algorithm>

#include "enemies/vehicles/CarMoveBase.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"

float TankDrive::CornerReach(float agentRadius) { return std::max(agentRadius - 2.5f, 0.5f); }

void TankDrive::TurnHull(Transform& hull, Vector3 corner, float turnRate, float deltaTime, float ease) {
  // The last argument of 0 keeps the forward's length, so only the direction changes. At a rate of
  // 35 and a frame of 0.02 s the look may lead by 0.7 radians, and an ease of 2 then covers 4% of
  // the way to it.
  const Vector3 look = Vector3::RotateTowards(hull.Forward(), corner - hull.Position(), turnRate * deltaTime, 0);
  if (look.SqrMagnitude() > 0)
    hull.SetRotation(Quaternion::Slerp(hull.Rotation(), Quaternion::LookRotation(look), ease * deltaTime));
}

float TankDrive::AngleToCorner(const Transform& hull, Vector3 corner) {
  // Flattening onto the hull's plane leaves height out: a corner straight ahead of a level tank
  // but higher up still gives 0 degrees.
  return Vector3::Angle(hull.Forward(), Vector3::ProjectOnPlane(corner - hull.Position(), hull.Up()));
}

void TankDrive::ScrollTracks(const Ref<Renderer>& tracks, float speed) {
  if (tracks && tracks->GetMaterial())
    tracks->GetMaterial()->SetTextureOffset("_MainTex", {0, Time::TimeSinceLevelLoad() * speed});
}

TankDrive::Leg TankDrive::Corner(Transform& hull, NavMeshAgent& agent, const std::vector<Vector3>& corners,
                                 int pathIter, Vector3& destination, float turnRate, float deltaTime) {
  Leg leg;
  if (corners.empty()) return leg;
  const int count = static_cast<int>(corners.size());
  if (pathIter >= count) {
    destination = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    if (agent.Enabled()) agent.SetIsStopped(true);
    leg.state = Leg::kPastEnd;
    return leg;
  }
  destination = corners[pathIter];
  TurnHull(hull, destination, turnRate, deltaTime);
  leg.distance = Vector3::Distance(hull.Position(), destination);
  leg.lastCorner = pathIter == count - 1;
  // With a radius of 4 the reach is 1.5, and a corner exactly 1.5 away already counts as reached.
  leg.state = leg.distance > CornerReach(agent.radius) ? Leg::kDriving : Leg::kCornerReached;
  return leg;
}

bool TankDrive::DriveHeavy(CarMoveBase& tank, bool chooseNextWhenDone, float reachOffset, float cornerAngle) {
  if (!tank.StepCorner({.chooseNextWhenDone = chooseNextWhenDone, .skipEndlessCorner = false})) return false;
  Transform& hull = *tank.myTrans;
  const int count = static_cast<int>(tank.m_Path.Corners().size());
  const float dt = Time::DeltaTime();
  TurnHull(hull, tank.destination, tank.rotaSpeed * tank.bonusMoveSpeed, dt, 1);
  const float d = Vector3::Distance(hull.Position(), tank.destination);
  if (d > tank.botAgent->radius + reachOffset) {
    tank.SetWheelRota();
    // Outside the angle the hull only turns this frame. The speed-up time is held, not reset, so
    // the ramp resumes where it was.
    if (!(AngleToCorner(hull, tank.destination) < cornerAngle)) return false;
    tank.countTimeSpeedUp += dt;
    // Only the last corner feeds its real distance to the slow-down curve; the others pass 1000,
    // so that nearing them does not brake the tank.
    const float speed = tank.tempMoveSpeed * tank.bonusMoveSpeed *
                        tank.SlowDownByDistance.Evaluate(tank.pathIter == count - 1 ? d : 1000) *
                        tank.speedUpOnStartMove.Evaluate(tank.countTimeSpeedUp) * (tank.moveBack ? -1.0f : 1.0f);
    if (!tank.IsBotDead() && tank.botAgent->Enabled() && tank.botAgent->IsOnNavMesh())
      tank.botAgent->Move(hull.Forward() * dt * speed);
    return false;
  }
  tank.pathIter += 1;
  // With three corners this is true when the index goes from 2 to 3.
  return tank.pathIter >= count;
}
