#pragma once
// Vector and rotation steps with which scripted flying enemies place waypoints around the
// player's gun, turn toward them, fly forward and decide when a waypoint is reached or a target
// lies ahead. Stateless: every operation is static. Angles in degrees; main loop only (they read
// scene nodes and the frame's scaled duration).
#include "base/Ref.h"
#include "engine/core/Object.h"

class HUtilities : public Component {
 public:
  // Within 1.5 units (inclusive).
  static bool ArriveToDestination(const Ref<Transform>& myTrans, Vector3 targetTrans);
  // Where myTrans lies as seen from the target's own axes.
  static bool isRightofTarget(const Ref<Transform>& myTrans, const Ref<Transform>& targetTrans);
  static bool isFrontofTarget(const Ref<Transform>& myTrans, const Ref<Transform>& targetTrans);
  static bool isBelowOfTarget(const Ref<Transform>& myTrans, const Ref<Transform>& targetTrans);
  // The node's position plus (sin(angle) d, height, cos(angle) d).
  static Vector3 GetLocalPointFromAngleHeightDistance(float angle, float height, float distance,
                                                      const Ref<Transform>& trans);
  // The forward axis lies less than 10 degrees off the direction to targetPos.
  static bool IsTowardTarget(const Ref<Transform>& trans, Vector3 targetPos);
  static Vector3 GetDirectionMove(const Ref<Transform>& trans, Vector3 targetPos);
  // Forward along the node's own axis by speed x the frame's duration; targetPos is not used.
  static void MoveToDestinationPos(Vector3 targetPos, float speed, const Ref<Transform>& obTrans);
  // Turns the node toward targetPos by sin(angle) x (115 / distance) x (frame duration x speed)
  // degrees at most; stores and returns the rotation.
  static Quaternion QuaternionSlerpYToTargetPos(Vector3 targetPos, const Ref<Transform>& myTrans, float speed);
  // Eases the local x angle 3 % toward the look rotation's raw x component, zeroes z.
  static Vector3 QuaternionSlerpXYToTargetPos(Vector3 targetPos, const Ref<Transform>& myTrans, float speed);
  // The node's rotation turned toward the look rotation from currentTarget to newTarget by at
  // most Speed x the frame's duration degrees; the node is not changed.
  static Quaternion GetQuaternionBettween2Vector(const Ref<Transform>& myTrans, Vector3 currentTarget,
                                                 Vector3 newTarget, float Speed);
  static float GetDistanceBettween2Points(const Ref<Transform>& myTrans, Vector3 posTarget);
  // The local position plus direction x distance.
  static Vector3 GetPosFromDirectionAndDistance(float distance, Vector3 direction, const Ref<Transform>& trans);
};
