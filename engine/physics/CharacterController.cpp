/*
 * Moves an upright capsule through the physics world by sweeping it, stopping at the nearest hit
 * and sliding the rest of the motion along that surface. Move works on a local position and writes
 * the transform once at the end, then stores the flags, grounded state and velocity that the
 * getters return. The setters reject bad sizes before storing them and then report the changed
 * shape.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "base/Errors.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorld.h"

using physics_detail::Pose;
using physics_detail::WorldShape;

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
void CheckLength(float v, const char* what) {
  // Written as a negated comparison so that NaN fails it too.
  if (!(v >= 0) || !std::isfinite(v)) throw ArgumentError(std::string(what) + " must be finite and not negative.");
}
}  // namespace

void CharacterController::SetCenter(Vector3 c) {
  if (!Finite(c)) throw ArgumentError("A controller's centre must be finite.");
  center_ = c;
  ShapeChanged();
}

void CharacterController::SetHeight(float h) {
  CheckLength(h, "A controller's height");
  height_ = h;
  ShapeChanged();
}

void CharacterController::SetRadius(float r) {
  CheckLength(r, "A controller's radius");
  radius_ = r;
  ShapeChanged();
}

void CharacterController::BuildShape(const Pose& pose, WorldShape& out) const {
  // Always upright, whatever the object's rotation.
  Vector3 s(std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z));
  float radius = radius_ * std::max(s.x, s.z);
  // Half the length of the capsule's inner segment, without the round caps. At scale 1, height 2
  // and radius 0.5 give 0.5, so the capsule spans 2 in all. A height below the diameter gives 0,
  // which leaves a sphere.
  float half = std::max(height_ * s.y * 0.5f - radius, 0.0f);
  Vector3 c = pose.position + Vector3::Scale(center_, pose.scale);
  out.kind = WorldShape::Kind::Capsule;
  out.mesh.reset();
  out.capsule.a = c - Vector3::Up() * half;
  out.capsule.b = c + Vector3::Up() * half;
  out.capsule.radius = radius;
  physics_detail::FinishShape(out);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!Finite(motion)) return flags_ = CollisionNone;
  Transform& tr = *GetTransform();
  Vector3 start = tr.Position();
  Pose pose{start, tr.Rotation(), tr.LossyScale()};
  WorldShape self;
  BuildShape(pose, self);
  Vector3 pos = start;
  unsigned flags = CollisionNone;
  physics_detail::PhysicsWorld* world = physics_detail::TryWorld();
  if (world) world->Sync();
  // Compared with the y of a unit surface normal. At the default 45 degrees this is about 0.707: a
  // 30 degree slope has y 0.866 and counts as ground, a 60 degree one has 0.5 and counts as a
  // side.
  float cosLimit = std::cos(slopeLimit_ * Mathf::Deg2Rad);
  Vector3 remaining = motion;
  for (int iter = 0; iter < 3; ++iter) {
    float len = remaining.Magnitude();
    if (len < 1e-6f) break;
    Vector3 dir = remaining / len;
    // The shape is built once at the start position, so each pass shifts it by the distance
    // covered so far.
    Vector3 a = self.capsule.a + (pos - start), b = self.capsule.b + (pos - start);
    float r = self.capsule.radius;
    bool hit = false;
    float best = len;
    int64_t bestId = 0;
    Vector3 bestNormal;
    if (world) {
      physics_detail::Aabb swept;
      swept.Grow(a);
      swept.Grow(b);
      swept.Grow(a + remaining);
      swept.Grow(b + remaining);
      // The box must cover the radius and the skin around the whole path, or colliders within the
      // gap would not be offered as candidates.
      float pad = r + skinWidth_;
      swept.lo -= Vector3(pad, pad, pad);
      swept.hi += Vector3(pad, pad, pad);
      const GameObject* me = GetGameObject().Get();
      world->BoxCandidates(swept, [&](const physics_detail::Entry& e) {
        if (e.object == me || e.collider->IsTrigger()) return;
        float t;
        Vector3 point, normal;
        if (!physics_detail::SweepShape(e.shape, a, b, r, dir, best, skinWidth_, t, point, normal)) return;
        // Each accepted hit shortens best, so later candidates are swept only that far. Equal
        // distances go to the lower id, which keeps the result independent of the order in which
        // candidates arrive.
        if (!hit || t < best || (t == best && e.id < bestId)) {
          hit = true;
          best = t;
          bestId = e.id;
          bestNormal = normal;
        }
      });
    }
    // Also the path taken when there is no physics world: the motion is then applied in full.
    if (!hit) {
      pos += remaining;
      break;
    }
    pos += dir * best;
    if (bestNormal.y >= cosLimit) {
      flags |= CollisionBelow;
    } else if (bestNormal.y <= -cosLimit) {
      flags |= CollisionAbove;
    } else {
      flags |= CollisionSides;
    }
    // Slide: what is left, without the part into the surface.
    remaining = Vector3::ProjectOnPlane(remaining - dir * best, bestNormal);
  }
  // The transform is left untouched when nothing moved.
  if ((pos - start).SqrMagnitude() > 0) tr.SetPosition(pos);
  flags_ = static_cast<CollisionFlags>(flags);
  grounded_ = (flags & CollisionBelow) != 0;
  float dt = Time::DeltaTime();
  // A zero time step gives zero velocity rather than a division by zero.
  velocity_ = dt > 0 ? (pos - start) / dt : Vector3::Zero();
  return flags_;
}
