#pragma once
// The stateless routines the all-in-one vehicles share: the spawn house's points, a turret step of
// a yaw and a pitch pivot onto a target, the pivots' return to rest, the back-up before a turn,
// the arrival estimate and the arrival test. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"

struct D_Synthetic {
  // A car counts as arrived closer than this to its point.
  static constexpr float kArrived = 2;

  // Appends the house's destinations to `listMove` and each hide position's point to
  // `listSpawnBot` (either may be null); never clears them.
  static void ListPoint(std::vector<Vector3>* listMove, std::vector<Vector3>* listSpawnBot,
                        const Ref<BotNetwork>& bot);
  // One aiming step: `check` looks at the target, the yaw and pitch pivots ease toward its local
  // angles by dt times their speeds; true when the yaw is within 1 degree of the check's (the raw
  // difference, not wrapped).
  static bool Yaw_Pitch(const Ref<Transform>& target, const Ref<Transform>& check, const Ref<Transform>& yaw,
                        const Ref<Transform>& pitch, float speedYaw, float speedPitch);
  // The same with the check marker first moved to the pitch pivot.
  static bool Yaw_Pitch1(const Ref<Transform>& target, const Ref<Transform>& check, const Ref<Transform>& yaw,
                         const Ref<Transform>& pitch, float speedYaw, float speedPitch);
  // Both pivots' tweens ended, then their local rotations eased to rest over the given times.
  static void BackTurret(const Ref<Transform>& yaw, const Ref<Transform>& pitch, float yawTime, float pitchTime);
  // When the mesh ray from the agent to `point` is blocked, the object's world yaw is tweened by
  // 30 degrees toward the turn over 1.5 s; whether it was blocked.
  static bool MovingBack(const Ref<NavMeshAgent>& agent, Vector3 point, bool turnRight, const Ref<Transform>& object);
  // Distance over the agent's speed (0 for an agent that does not move).
  static float TimeToMoving(Vector3 from, Vector3 point, const Ref<NavMeshAgent>& agent);
  static bool DistanceTarget(Vector3 point, const Ref<Transform>& trans) {
    return trans && Vector3::Distance(point, trans->Position()) < kArrived;
  }
};
