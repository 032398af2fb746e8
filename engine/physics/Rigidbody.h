#pragma once
// A body moved by the physics step: gravity, forces and spin, integrated without contacts.
// Each physics step an awake, non-kinematic body gains gravity (when used) and the forces added
// since the last step, then moves by its velocity and turns by its spin.
#include <vector>

#include "engine/core/Object.h"

enum class ForceMode : uint8_t {
  Force,           // mass-scaled, over the step
  Acceleration,    // over the step, mass ignored
  Impulse,         // mass-scaled, at once
  VelocityChange,  // at once, mass ignored
};

class Rigidbody : public Component {
 public:
  // One push, as recorded by PushLog.
  struct Push {
    Vector3 force;
    Vector3 position;  // where it acted (the body's position for a central force)
    ForceMode mode;
  };

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);

  Vector3 Velocity() const { return velocity_; }
  void SetVelocity(Vector3 v);
  // Radians per second about each world axis.
  Vector3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 w);
  float Mass() const { return mass_; }
  // ArgumentError unless above 0 and finite.
  void SetMass(float m);
  bool IsKinematic() const { return kinematic_; }
  void SetIsKinematic(bool k) { kinematic_ = k; }
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool g) { useGravity_ = g; }
  // Off: the body's colliders take no part in trigger tests.
  bool DetectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool d) { detectCollisions_ = d; }

  // Forces wake the body. A kinematic body records them and does not move.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  // Also turns the body about its position by the force's moment.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  // A push away from `position` (lowered by upwardsModifier for the direction) that falls off
  // linearly to nothing at `radius` (radius 0: full force at any distance), applied at the
  // nearest point of the body's colliders.
  void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // A sleeping body keeps its velocity but does not move until woken (by WakeUp or a force).
  void Sleep() { sleeping_ = true; }
  void WakeUp() { sleeping_ = false; }
  bool IsSleeping() const { return sleeping_; }

  const std::vector<Push>& PushLog() const { return pushes_; }

  // Engine internals: one physics step of dt seconds.
  void Integrate(float dt, Vector3 gravity);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float InertiaScale() const;
  Vector3 velocity_, angularVelocity_, force_, torque_;
  float mass_ = 1.0f;
  bool kinematic_ = false, useGravity_ = true, detectCollisions_ = true, sleeping_ = false;
  bool registered_ = false;
  std::vector<Push> pushes_;
};
