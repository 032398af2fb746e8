#pragma once
// What the Sherpa cars share: the stop aim, where the turret yaws toward the player on its own
// level until it faces him within 2 degrees and the launcher cradle pitches to the player's
// elevation, eased by a factor a frame (a factor of 1 or more sets it at once); and the wheel spin.
#include <initializer_list>

#include "engine/core/Object.h"

struct SherpaKit {
  // One turret step at `speed` degrees a second; true once it faces the player's level point.
  static bool TurretStep(const Ref<Transform>& turret, Vector3 playerPos, float speed);
  // The elevation of the player seen from the launcher, in degrees, negative when he is above.
  static float LauncherAngle(const Ref<Transform>& launcher, Vector3 playerPos);
  // One launcher step toward the pitch -endValue; the pitch before the step (0 without a launcher).
  static float LauncherStep(const Ref<Transform>& launcher, float endValue, float factor);
  // Turns each wheel by 10 degrees about its local x axis: one driving frame.
  static void SpinWheels(std::initializer_list<Ref<Transform>> wheels);
};
