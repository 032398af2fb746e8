#pragma once
// The shake of the player's view: a start gives per-axis ranges of displacement and rotation,
// and a new start replaces a running one. Headless there is no picture to move, so the view keeps
// the ranges of the last start for the battle's readers. Main loop only.
#include "engine/loop/Engine.h"

class CameraShake : public Component {
 public:
  // Ranges are symmetric: each axis moves between minus and plus its amount.
  void StartShake(Vector3 positionRange, Vector3 rotationRange);
  Vector3 PositionRange() const { return positionRange_; }
  Vector3 RotationRange() const { return rotationRange_; }
  int Starts() const { return starts_; }

 private:
  Vector3 positionRange_;
  Vector3 rotationRange_;
  int starts_ = 0;
};
