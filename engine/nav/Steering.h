#pragma once
// Free-flight steering for flying enemies: a vehicle with a top speed and a steer-for-point
// behaviour that brings it to a point and reports arrival once per target. Vehicles move in the
// frame's navigation step, after the agents, on the scaled frame time.
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class SteeringVehicle : public Component {
 public:
  SteeringVehicle();
  SteeringVehicle(const SteeringVehicle& other);
  ~SteeringVehicle() override;

  float maxSpeed = 5.0f;
  // The most the velocity changes a second.
  float maxForce = 10.0f;
  // Turning toward the velocity, degrees a second.
  float turnSpeed = 360.0f;
  // False freezes the vehicle where it is (its velocity drops to zero).
  bool canMove = true;

  Vector3 Velocity() const { return velocity_; }
  float Speed() const { return velocity_.Magnitude(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct NavAccess;
  Vector3 velocity_;
  bool registered_ = false;
};

class SteerForPoint : public Component {
 public:
  SteerForPoint() = default;
  // Copies the settings and the target; listeners stay with the original.
  SteerForPoint(const SteerForPoint& other)
      : Component(other), arrivalRadius(other.arrivalRadius), target_(other.target_) {}

  float arrivalRadius = 1.0f;

  Vector3 TargetPoint() const { return target_; }
  // A new target clears the arrival report.
  void SetTargetPoint(Vector3 target);
  bool ReportedArrival() const { return arrived_; }
  // Raised once when the vehicle comes within arrivalRadius of the target.
  EngineEvent<SteerForPoint&>& OnArrival() { return onArrival_; }

 private:
  friend struct NavAccess;
  Vector3 target_;
  bool arrived_ = false;
  EngineEvent<SteerForPoint&> onArrival_;
};
