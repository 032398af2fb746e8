#pragma once
// Simple turned parts of an enemy: a gun mount that keeps its yaw segment on a target every frame
// while the hub's turret shots run, a part that snaps to one of a few fixed angles when its
// animation event fires, and an animation root turned by the main mode's turret offset. Main loop
// only.
#include <vector>

#include "engine/loop/Engine.h"

class EnemyTurretLookAt : public Component {
 public:
  Ref<Transform> yawSegment;
  Ref<Transform> target;

  // Follows `newTarget` from now on (null is ignored); a running follow is replaced.
  void SetTarget(const Ref<Transform>& newTarget);
  // Stops following at the next frame; the segment keeps pointing where it was.
  void TurnBack() { target = nullptr; }

 private:
  Routine Follow();
  Coroutine follow_;
};

class EnemyRotation : public Component {
 public:
  std::vector<Vector3> angles;
  Ref<Transform> targetRotation;
  bool isActive = true;

  // Puts the part at one of `angles` (local Euler), chosen uniformly.
  void RotationEvent();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;
};

class EnemyRotationOffset : public Component {
 public:
  // Back to no local rotation, then `turretOffset` degrees about the world's up axis.
  void Rotate(float turretOffset);
};
