/*
 * Moves the registered vehicles in the navigation step and tells listeners when a target is
 * reached. Enabling a vehicle puts it in the world's list; StepVehicle then picks a wanted
 * velocity, bends the current one toward it within the force limit, and writes position and
 * rotation. The arrived_ flag stops the seeking until SetTargetPoint clears it.
 */
#include "engine/nav/Steering.h"

#include <algorithm>
#include <cmath>

#include "engine/nav/detail/NavWorld.h"

SteeringVehicle::SteeringVehicle() = default;
SteeringVehicle::SteeringVehicle(const SteeringVehicle& other)
    : Component(other),
      maxSpeed(other.maxSpeed),
      maxForce(other.maxForce),
      turnSpeed(other.turnSpeed),
      canMove(other.canMove) {}
SteeringVehicle::~SteeringVehicle() = default;

void SteeringVehicle::OnEnable() {
  NavWorld* w = NavAccess::World();
  if (!w) return;
  registered_ = true;
  w->vehicles.push_back(this);
}

void SteeringVehicle::OnDisable() {
  velocity_ = Vector3::Zero();
  NavWorld* w = NavAccess::World();
  if (!w || !registered_) return;
  // The slot becomes null instead of being erased, because the step walks this list by index while
  // arrival handlers may disable vehicles. Compact removes it at the end of the step.
  std::replace(w->vehicles.begin(), w->vehicles.end(), this, static_cast<SteeringVehicle*>(nullptr));
  w->vehiclesDirty = true;
  registered_ = false;
}

void SteerForPoint::SetTargetPoint(Vector3 target) {
  if (!nav_detail::IsFinite(target)) {
    nav_detail::WarnOnce("SteerForPoint: the target point is not finite.");
    return;
  }
  target_ = target;
  arrived_ = false;
}

void NavAccess::ReportArrival(SteerForPoint& s) {
  if (s.arrived_) return;
  // Set before the handlers run, so a handler can call SetTargetPoint and have the cleared flag
  // last.
  s.arrived_ = true;
  s.onArrival_.Invoke(s);
}

void NavAccess::StepVehicle(SteeringVehicle& v, float dt) {
  Vector3& vel = v.velocity_;
  if (!v.canMove) {
    vel = Vector3::Zero();
    return;
  }
  if (dt <= 0) return;
  Transform& t = *v.GetTransform();
  const Vector3 pos = t.Position();
  Vector3 desired;
  Ref<SteerForPoint> seek = v.GetComponent<SteerForPoint>();
  if (seek && seek->IsActiveAndEnabled() && !seek->ReportedArrival()) {
    const Vector3 to = seek->TargetPoint() - pos;
    const float dist = to.Magnitude();
    const float arrival = std::max(seek->arrivalRadius, 0.0f);
    if (dist <= arrival) {
      ReportArrival(*seek);
    } else {
      // Slow down to reach the arrival sphere at rest: v = sqrt(2·a·d) near it.
      float speed = std::max(v.maxSpeed, 0.0f);
      // With maxForce 10 and 0.8 left to the sphere, sqrt(16) + 0.1 gives 4.1. The 0.1 keeps the
      // limit above zero at the edge, so the vehicle does get there.
      if (v.maxForce > 0) speed = std::min(speed, std::sqrt(2 * v.maxForce * (dist - arrival)) + 0.1f);
      desired = to / dist * speed;
    }
  }
  const Vector3 dv = desired - vel;
  const float maxDv = std::max(v.maxForce, 0.0f) * dt;
  vel = dv.Magnitude() <= maxDv ? desired : vel + dv.Normalized() * maxDv;
  vel = Vector3::ClampMagnitude(vel, std::max(v.maxSpeed, 0.0f));
  // Below a speed of 1e-6 there is no usable direction for LookRotation.
  if (vel.SqrMagnitude() < 1e-12f) {
    vel = Vector3::Zero();
    return;
  }
  t.SetPosition(pos + vel * dt);
  const Quaternion face = Quaternion::LookRotation(vel);
  t.SetRotation(Quaternion::RotateTowards(t.Rotation(), face, std::max(v.turnSpeed, 0.0f) * dt));
}
