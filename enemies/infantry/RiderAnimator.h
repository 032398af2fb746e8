#pragma once
// The code-built animator controller of the root-motion soldiers: the seats carriers play
// ("Bot_OnVehicle_Idle", "Bot_BoatJumpNew", "Bot_Attack_OnVehicle"), the jump-out, hanging and
// dropping, death and the death on landing; a walking clip whose root motion carries the soldier;
// and the rifleman's stances, bursts, reloads, throws and hits, whose clips call his operations
// through their events ("SelectAction" at the end of every action clip and of each pass of the
// idle and walking loops, "SetMuzzle" and "MakeDamage" in the bursts, "SetupMolotov" in the throw).
#include <memory>

#include "engine/anim/Animator.h"

struct RiderAnimator {
  // Seconds of the states whose lengths timings rely on.
  static constexpr float kJumpOutLength = 1.2f;
  static constexpr float kBurstLength = 0.6f;
  static constexpr float kReloadLength = 2;
  static constexpr float kStanceLength = 0.8f;
  static constexpr float kThrowLength = 1.2f;
  static constexpr float kHitLength = 0.6f;
  static constexpr float kIdleLoop = 1;
  // A controller whose walking clip carries the soldier `walkSpeed` metres a second.
  static std::shared_ptr<AnimatorController> Controller(float walkSpeed);
};
