#pragma once
// An upright capsule moved by game code: Move sweeps it against the non-trigger colliders of
// other objects and slides it along what it meets.
#include "engine/physics/Collider.h"

enum CollisionFlags : uint8_t { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterController : public Collider {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c);
  float Height() const { return height_; }
  void SetHeight(float h);
  float Radius() const { return radius_; }
  void SetRadius(float r);
  // Degrees: ground steeper than this counts as a wall.
  float SlopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees) { slopeLimit_ = Mathf::Clamp(degrees, 0.0f, 180.0f); }
  // The gap kept to what the capsule touches.
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float s) { skinWidth_ = Mathf::Max(0.0001f, s); }

  // Moves by `motion` (at most three slides); returns which sides touched something. Walkable
  // ground (no steeper than the slope limit) takes the downward part of the motion, so standing
  // on a slope does not creep down it. A collider the capsule starts more than the skin width
  // inside does not block it; one it touches or overlaps by less (standing exactly on the floor)
  // does. A non-finite motion does not move. Grounded: the last Move touched walkable ground below.
  CollisionFlags Move(Vector3 motion);
  bool IsGrounded() const { return grounded_; }
  // The last Move's actual displacement over the step's delta time.
  Vector3 Velocity() const { return velocity_; }
  CollisionFlags Flags() const { return flags_; }

  void BuildShape(const physics_detail::Pose& pose, physics_detail::WorldShape& out) const override;

 private:
  Vector3 center_;
  float height_ = 2.0f, radius_ = 0.5f, slopeLimit_ = 45.0f, skinWidth_ = 0.08f;
  bool grounded_ = false;
  Vector3 velocity_;
  CollisionFlags flags_ = CollisionNone;
};
