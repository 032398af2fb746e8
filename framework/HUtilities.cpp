/*
 * Answers questions of position and facing between scene nodes and points, and computes or applies
 * small movement and turning steps. The side tests share one direction helper and look at the sign
 * of a dot product with an axis of the target. Steps that depend on time read the current frame's
 * duration, so they are meant to be repeated frame after frame. Some operations write to the node
 * they are given, while others just return a value for the caller to apply.
 */
#include "framework/HUtilities.h"

#include <cmath>

#include "engine/core/Time.h"

namespace {
// The unit direction from the target to the node (zero when they coincide).
Vector3 FromTarget(const Ref<Transform>& myTrans, const Ref<Transform>& targetTrans) {
  // The zero direction makes every dot product 0, so coinciding nodes fail all three side tests,
  // as does a node exactly on the dividing plane.
  return (myTrans->Position() - targetTrans->Position()).Normalized();
}
}  // namespace

bool HUtilities::ArriveToDestination(const Ref<Transform>& myTrans, Vector3 targetTrans) {
  return Vector3::Distance(myTrans->Position(), targetTrans) <= 1.5f;
}

bool HUtilities::isRightofTarget(const Ref<Transform>& myTrans, const Ref<Transform>& targetTrans) {
  return Vector3::Dot(FromTarget(myTrans, targetTrans), targetTrans->Right()) > 0;
}

bool HUtilities::isFrontofTarget(const Ref<Transform>& myTrans, const Ref<Transform>& targetTrans) {
  return Vector3::Dot(FromTarget(myTrans, targetTrans), targetTrans->Forward()) > 0;
}

bool HUtilities::isBelowOfTarget(const Ref<Transform>& myTrans, const Ref<Transform>& targetTrans) {
  return Vector3::Dot(FromTarget(myTrans, targetTrans), targetTrans->Up()) < 0;
}

Vector3 HUtilities::GetLocalPointFromAngleHeightDistance(float angle, float height, float distance,
                                                         const Ref<Transform>& trans) {
  float rad = angle * Mathf::Deg2Rad;
  // The offset follows the world axes and ignores the node's rotation: angle 0 points along z, 90
  // along x.
  return trans->Position() + Vector3(std::sin(rad) * distance, height, std::cos(rad) * distance);
}

bool HUtilities::IsTowardTarget(const Ref<Transform>& trans, Vector3 targetPos) {
  return Vector3::Angle(trans->Forward(), targetPos - trans->Position()) < 10.0f;
}

Vector3 HUtilities::GetDirectionMove(const Ref<Transform>& trans, Vector3 targetPos) {
  // Not normalized: its length is the distance left to the target.
  return targetPos - trans->Position();
}

void HUtilities::MoveToDestinationPos(Vector3 /*targetPos*/, float speed, const Ref<Transform>& obTrans) {
  // Movement follows the current facing, so the node has to be turned toward its target
  // separately.
  obTrans->SetPosition(obTrans->Position() + obTrans->Forward() * (speed * Time::DeltaTime()));
}

Quaternion HUtilities::QuaternionSlerpYToTargetPos(Vector3 targetPos, const Ref<Transform>& myTrans, float speed) {
  Vector3 d = targetPos - myTrans->Position();
  float alpha = Vector3::Angle(d, myTrans->Forward());
  float dist = d.Magnitude();
  // A target on the node itself gives no direction to turn to; the step would be 0 x infinity and
  // leave the node with a rotation of NaNs for good.
  if (dist == 0) return myTrans->Rotation();
  Quaternion goal = Quaternion::LookRotation(d);
  // The step grows as the target gets nearer. At 90 degrees off, distance 11.5, speed 5 and a
  // frame of 0.02 s, it is 1 x 10 x 0.1 = 1 degree.
  float step = std::sin(alpha * Mathf::Deg2Rad) * (115.0f / dist) * (Time::DeltaTime() * speed);
  Quaternion rotation = Quaternion::RotateTowards(myTrans->Rotation(), goal, step);
  myTrans->SetRotation(rotation);
  return rotation;
}

Vector3 HUtilities::QuaternionSlerpXYToTargetPos(Vector3 targetPos, const Ref<Transform>& myTrans, float /*speed*/) {
  Quaternion q = Quaternion::LookRotation(targetPos - myTrans->Position());
  Vector3 e = myTrans->LocalEulerAngles();
  e.x = e.x + (q.x - e.x) * 0.03f;
  e.z = 0;
  myTrans->SetLocalEulerAngles(e);
  return myTrans->LocalEulerAngles();
}

Quaternion HUtilities::GetQuaternionBettween2Vector(const Ref<Transform>& myTrans, Vector3 currentTarget,
                                                    Vector3 newTarget, float Speed) {
  Quaternion goal = Quaternion::LookRotation((newTarget - currentTarget).Normalized());
  return Quaternion::RotateTowards(myTrans->Rotation(), goal, Speed * Time::DeltaTime());
}

float HUtilities::GetDistanceBettween2Points(const Ref<Transform>& myTrans, Vector3 posTarget) {
  return Vector3::Distance(myTrans->Position(), posTarget);
}

Vector3 HUtilities::GetPosFromDirectionAndDistance(float distance, Vector3 direction, const Ref<Transform>& trans) {
  // The direction is used as given, so its length scales the distance. The result is in the
  // parent's space, unlike the world positions used above.
  return trans->LocalPosition() + direction * distance;
}
