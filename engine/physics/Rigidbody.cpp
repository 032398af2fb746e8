/*
 * Gathers pushes on a body and turns them into motion one step at a time. AddForce and
 * AddExplosionForce both end in AddForceAtPosition, which logs the push, wakes the body and
 * applies the mode's scaling. Lasting pushes are summed in force_ and torque_ as accelerations,
 * already divided by mass or inertia, while instant ones change the velocities directly. Integrate
 * spends and clears the sums, then moves the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "base/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Of this class's fields only the settings are copied. Motion, pending sums, sleep and the push
// log start fresh, and registered_ starts false until the copy's own OnEnable adds it to a world.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      detectCollisions_(other.detectCollisions_) {}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!Finite(v)) throw ArgumentError("A body's velocity must be finite.");
  velocity_ = v;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!Finite(w)) throw ArgumentError("A body's spin must be finite.");
  angularVelocity_ = w;
}

void Rigidbody::SetMass(float m) {
  // The form !(m > 0) refuses NaN too; the divisions by mass_ below rely on this check.
  if (!(m > 0) || !std::isfinite(m)) throw ArgumentError("A body's mass must be above 0 and finite.");
  mass_ = m;
}

void Rigidbody::OnEnable() {
  if (auto* w = physics_detail::TryWorld()) {
    w->AddBody(*this);
    registered_ = true;
  }
}

void Rigidbody::OnDisable() {
  if (!registered_) return;
  registered_ = false;
  if (auto* w = physics_detail::TryWorld()) w->RemoveBody(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { AddForceAtPosition(force, GetTransform()->Position(), mode); }

float Rigidbody::InertiaScale() const {
  // A solid box the size of the body's colliders: I = m (w² + h² + d²) / 12 per axis, kept as
  // one value (the body turns the same about every axis).
  Bounds all;
  bool any = false;
  for (const Ref<Collider>& c : GetGameObject()->GetComponentsInChildren<Collider>()) {
    // A child's collider may be attached to another body, whose size must not count here.
    if (c->AttachedRigidbody().Get() != this) continue;
    Bounds b = c->Bounds();
    if (!any) {
      all = b;
      any = true;
    } else {
      all.Encapsulate(b);
    }
  }
  Vector3 s = any ? all.Size() : Vector3::One();
  // With mass 2 and bounds of 1 x 2 x 3 this gives 2 * 14 / 12, about 2.33.
  float i = mass_ * (s.x * s.x + s.y * s.y + s.z * s.z) / 12.0f;
  return i > 1e-6f ? i : mass_ / 6.0f;
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (!Finite(force) || !Finite(position)) return;
  // Logged before the kinematic test, because a kinematic body records its pushes too.
  pushes_.push_back({force, position, mode});
  if (kinematic_) return;
  sleeping_ = false;
  Vector3 arm = position - GetTransform()->Position();
  Vector3 moment = Vector3::Cross(arm, force);
  switch (mode) {
    case ForceMode::Force:
      force_ += force / mass_;
      torque_ += moment / InertiaScale();
      break;
    case ForceMode::Acceleration:
      force_ += force;
      // The moment of an acceleration lacks the mass, so it is multiplied in before dividing by
      // the inertia.
      torque_ += moment * (mass_ / InertiaScale());
      break;
    case ForceMode::Impulse:
      velocity_ += force / mass_;
      angularVelocity_ += moment / InertiaScale();
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      angularVelocity_ += moment * (mass_ / InertiaScale());
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(force) || !Finite(position) || !(radius >= 0) || !std::isfinite(upwardsModifier)) return;
  Vector3 center = GetTransform()->Position();
  // The nearest point of the body's colliders, or its position without any.
  Vector3 nearest = center;
  float best = Mathf::Infinity;
  for (const Ref<Collider>& c : GetGameObject()->GetComponentsInChildren<Collider>()) {
    if (c->AttachedRigidbody().Get() != this) continue;
    Vector3 q = c->ClosestPoint(position);
    float d = (q - position).SqrMagnitude();
    if (d < best) {
      best = d;
      nearest = q;
    }
  }
  float distance = (nearest - position).Magnitude();
  if (radius > 0 && distance > radius) return;
  // With radius 10 and the nearest point 2.5 away, the scale is 0.75.
  float scale = radius > 0 ? 1.0f - distance / radius : 1.0f;
  Vector3 from = position - Vector3::Up() * upwardsModifier;
  Vector3 dir = (center - from).Normalized();
  if (dir == Vector3::Zero()) dir = Vector3::Up();
  AddForceAtPosition(dir * (force * scale), nearest, mode);
}

void Rigidbody::Integrate(float dt, Vector3 gravity) {
  if (kinematic_ || sleeping_) {
    // Dropped rather than kept, or old pushes would be released once the body wakes or stops being
    // kinematic.
    force_ = torque_ = Vector3::Zero();
    return;
  }
  if (useGravity_) velocity_ += gravity * dt;
  velocity_ += force_ * dt;
  angularVelocity_ += torque_ * dt;
  force_ = torque_ = Vector3::Zero();
  Transform& t = *GetTransform();
  // Uses the velocity just updated: from rest under -9.81 with dt 0.02 it is -0.1962, and the body
  // drops 0.003924 in this same step.
  if (velocity_.SqrMagnitude() > 0) t.SetPosition(t.Position() + velocity_ * dt);
  float rate = angularVelocity_.Magnitude();
  // The test keeps the division by rate valid; the turn is multiplied on the left because the spin
  // is about world axes.
  if (rate > 0)
    t.SetRotation(Quaternion::AngleAxis(rate * dt * Mathf::Rad2Deg, angularVelocity_ / rate) * t.Rotation());
}
