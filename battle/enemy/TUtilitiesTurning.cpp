/*
 * Rotates transforms toward targets and tilts bodies as they move. The stepping functions advance
 * by one frame's share per call and so must be called repeatedly, while RotaDrift and the
 * RotateLocal functions start a tween once and leave the rest to it. Parts that turn about one
 * axis work in their parent's space. Several tilt functions keep their progress in variables the
 * caller owns, and the same variables must be passed back on every update.
 */
#include "battle/enemy/TUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tween.h"

// Turning toward a target a little every frame, by at most the frame time times the turn rate.

void TUtilities::RotaToTarget(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed) {
  RotaToTarget(myTrans, targetPos, rotaSpeed, Vector3::Up());
}

void TUtilities::RotaToTarget(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed, Vector3 UpWards) {
  if (!myTrans) return;
  const Vector3 d = targetPos - myTrans->Position();
  // A zero direction has no heading to look along, so the rotation is left as it is.
  if (d.x == 0 && d.y == 0 && d.z == 0) return;
  myTrans->SetRotation(Quaternion::RotateTowards(myTrans->Rotation(), Quaternion::LookRotation(d, UpWards),
                                                 Time::DeltaTime() * rotaSpeed));
}

void TUtilities::RotaToTargetSlerp(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed) {
  if (!myTrans) return;
  // The fraction is not scaled by the frame time.
  const Quaternion look = Quaternion::LookRotation(targetPos - myTrans->Position());
  myTrans->SetRotation(Quaternion::Slerp(myTrans->Rotation(), look, Mathf::Clamp(rotaSpeed, 0.0f, 1.0f)));
}

// The angle is measured after the step, so the call that brings the transform within CheckAngle
// already returns true. The comparison is strict: a CheckAngle of 0 never succeeds.
bool TUtilities::RotaToTargetReturn(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed, Vector3 UpWards,
                                    float CheckAngle) {
  if (!myTrans) return false;
  const Quaternion look = Quaternion::LookRotation(targetPos - myTrans->Position(), UpWards);
  myTrans->SetRotation(Quaternion::RotateTowards(myTrans->Rotation(), look, Time::DeltaTime() * rotaSpeed));
  return Quaternion::Angle(myTrans->Rotation(), look) < CheckAngle;
}

// Takes the transform's own up vector, read before the turn, instead of the world's, so a rolled
// transform is not levelled while it turns.
bool TUtilities::RotaToTargetReturn(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed,
                                    float CheckAngle) {
  if (!myTrans) return false;
  return RotaToTargetReturn(myTrans, targetPos, rotaSpeed, myTrans->Up(), CheckAngle);
}

// True only when every element is within CheckAngle. An empty vector gives true, and a null
// element makes the result false. The turning call has to stay left of the &&, or the first false
// would keep later elements from turning.
bool TUtilities::RotaToTargetReturn(const std::vector<Ref<Transform>>& myTrans, Vector3 targetPos, float rotaSpeed,
                                    float CheckAngle) {
  bool all = true;
  // Every element turns; none stops the others.
  for (const Ref<Transform>& t : myTrans) all = RotaToTargetReturn(t, targetPos, rotaSpeed, CheckAngle) && all;
  return all;
}

// ---- turning parts about one axis -----------------------------------------------------------------

namespace {
// The direction turned toward forward by at most maxDegrees, its length kept.
Vector3 ClampToCone(Vector3 dir, float maxDegrees) {
  const float length = dir.Magnitude();
  if (length == 0) return dir;
  // Starts at forward and moves toward dir, so a direction inside the cone comes back unchanged
  // and one outside lands on its edge: 70 degrees off with a limit of 45 gives 45.
  return Vector3::RotateTowards(Vector3::Forward() * length, dir, maxDegrees * Mathf::Deg2Rad, 0);
}

// The wanted local rotation of a part whose parent sees the target at `local`.
Quaternion LocalLook(Vector3 local, bool isAxisX, bool isClampAngle, float ClampAngle) {
  // Dropping one component leaves a turn about a single axis. For yaw, local (3, 5, 3) becomes (3,
  // 0, 3), a heading of 45 degrees whatever the height.
  Vector3 dir = isAxisX ? Vector3{0, local.y, local.z} : Vector3{local.x, 0, local.z};
  if (isClampAngle) dir = ClampToCone(dir, ClampAngle);
  return Quaternion::LookRotation(dir);
}

// Full speed while more than angleStartInertia degrees are left, then in proportion to what is
// left, never below the share endSpeedInertia.
float InertiaShare(float left, bool useInertia, float angleStartInertia, float endSpeedInertia) {
  // The test also keeps the division below from seeing zero. With angleStartInertia 20 and
  // endSpeedInertia 0.2, 40 degrees left give 1, 10 give 0.5, and 2 give 0.1, which is raised to
  // 0.2.
  if (!useInertia || !(angleStartInertia > 0)) return 1;
  return std::max(std::min(left, angleStartInertia) / angleStartInertia, endSpeedInertia);
}

float Interpolate(float a, float b, float t) { return Mathf::Lerp(a, b, t); }
}  // namespace

// The parent is required because the target is converted to its space and the result is written as
// a local rotation. The return value uses the angle left before this call's step, so the call that
// closes the gap can still return false and the next one true.
bool TUtilities::RotaAxisToTarget(const Ref<Transform>& rotaPart, Vector3 targetPos, float RotaSpeed, bool isAxisX,
                                  float reachedAngle, bool isClampAngle, float ClampAngle, bool useInertia,
                                  float angleStartInertia, float endSpeedInertia) {
  if (!rotaPart || !rotaPart->Parent()) return false;
  const Quaternion want =
      LocalLook(rotaPart->Parent()->InverseTransformPoint(targetPos), isAxisX, isClampAngle, ClampAngle);
  const float left = Quaternion::Angle(rotaPart->LocalRotation(), want);
  const float step = Time::DeltaTime() * RotaSpeed * InertiaShare(left, useInertia, angleStartInertia, endSpeedInertia);
  rotaPart->SetLocalRotation(Quaternion::RotateTowards(rotaPart->LocalRotation(), want, step));
  return reachedAngle >= left;
}

// Yaw goes first and pitch waits for it. Inertia slows only the yaw step; the pitch part turns at
// the full RotaSpeedX.
bool TUtilities::RotaAllAxisToTarget(const Ref<Transform>& rotaPartY, const Ref<Transform>& rotaPartX,
                                     Vector3 targetPos, float RotaSpeedY, float RotaSpeedX, float reachedAngle,
                                     bool isClampAngle, float ClampAngle, bool useInertia, float angleStartInertia,
                                     float endSpeedInertia) {
  // Without a yaw part's parent nothing moves and the pitch part never starts.
  if (!rotaPartY || !rotaPartY->Parent()) return false;
  const Quaternion wantY =
      LocalLook(rotaPartY->Parent()->InverseTransformPoint(targetPos), false, isClampAngle, ClampAngle);
  const float yawLeft = Quaternion::Angle(rotaPartY->LocalRotation(), wantY);
  const float stepY =
      Time::DeltaTime() * RotaSpeedY * InertiaShare(yawLeft, useInertia, angleStartInertia, endSpeedInertia);
  rotaPartY->SetLocalRotation(Quaternion::RotateTowards(rotaPartY->LocalRotation(), wantY, stepY));
  // Uses the angle from before the yaw step: at 30 degrees or more the pitch part stays still for
  // this call.
  if (yawLeft >= 30) return false;
  Quaternion compared = wantY;
  if (rotaPartX && rotaPartX->Parent()) {
    // With x dropped, the look rotation has a Euler y near 0 for a target in front and near 180
    // for one behind, which is what the check below relies on.
    const Quaternion wantX =
        LocalLook(rotaPartX->Parent()->InverseTransformPoint(targetPos), true, isClampAngle, ClampAngle);
    // A target behind the pitch part's parent is not pitched toward.
    if (wantX.EulerAngles().y > 170) return false;
    rotaPartX->SetLocalRotation(
        Quaternion::RotateTowards(rotaPartX->LocalRotation(), wantX, Time::DeltaTime() * RotaSpeedX));
    compared = wantX;
  }
  const Quaternion pitch = rotaPartX ? rotaPartX->LocalRotation() : Quaternion::Identity();
  // Yaw counts with its angle from before the step, pitch with the one after it. The yaw
  // comparison is strict, so a reachedAngle of 0 never reports success.
  return reachedAngle > yawLeft && Quaternion::Angle(pitch, compared) <= reachedAngle;
}

// Starts one eased turn and returns its duration, the angle divided by RotaSpeed: 150 degrees off
// at speed 100 takes 1.5, while 90 degrees off at speed 90 covers 270 and takes 3. A missing
// transform or a speed that is not positive returns 0 and starts nothing.
float TUtilities::RotaDrift(const Ref<Transform>& rotaObj, Vector3 targetPos, float RotaSpeed) {
  if (!rotaObj || !(RotaSpeed > 0)) return 0;
  const float a = GetAngleYOfDirAndPoin(*rotaObj, targetPos);
  const float b = std::fabs(a);
  const Ref<GameObject> object = rotaObj->GetGameObject();
  // Ends the object's earlier tweens first, since two running rotations would both write to it.
  Tween::Kill(object);
  const Vector3 world = rotaObj->EulerAngles();
  if (a < -135 || a > 135) {
    // Behind: straight round to the target's heading.
    const float yaw = Quaternion::LookRotation(targetPos - rotaObj->Position()).EulerAngles().y;
    Tween::Rotate(object, {world.x, yaw, world.z}, b / RotaSpeed).SetEase(Ease::InOutSine);
    return b / RotaSpeed;
  }
  // Anything else the long way round: 360 - |a| degrees, away from the target's side.
  const float e = 360 - b;
  const float y0 = ConvertAngle180(world.y);
  // The end yaw may leave the -180 to 180 range: y0 10 and a 90 give e 270 and to 280. The
  // shortest way to 280 would be only 90 degrees, hence the AsGiven mode. With a at 0 this is a
  // full turn.
  const float to = a < 0 ? y0 - e : y0 + e;
  Tween::Rotate(object, {world.x, to, world.z}, e / RotaSpeed, RotateMode::AsGiven).SetEase(Ease::InOutSine);
  return e / RotaSpeed;
}

void TUtilities::RotateLocalX(const Ref<Transform>& Object, float toXValue, float time) {
  if (Object) Tween::RotateLocalX(Object->GetGameObject(), toXValue, time);
}
void TUtilities::RotateLocalY(const Ref<Transform>& Object, float toYValue, float time) {
  if (Object) Tween::RotateLocalY(Object->GetGameObject(), toYValue, time);
}
void TUtilities::RotateLocalZ(const Ref<Transform>& Object, float toZValue, float time) {
  if (Object) Tween::RotateLocalZ(Object->GetGameObject(), toZValue, time);
}

// An arc that leaves along forward and passes through the target has radius distance / (2 sin
// angle), and speed over radius is the turn rate. Speed 10, distance 20 and 30 degrees give 10 *
// 115 / 20 * 0.5 = 28.75 degrees per second. campAngle caps the angle before the sine is taken.
float TUtilities::GetRotaSpeed(const Ref<Transform>& myTrans, Vector3 targetPos, float currentMoveSpeed,
                               float campAngle) {
  if (!myTrans) return 0;
  const Vector3 d = targetPos - myTrans->Position();
  const float angle = Vector3::Angle(myTrans->Forward(), d);
  // 115 is about 2 x 180 / pi: the rate of the circular arc through the target.
  return currentMoveSpeed * 115 / d.Magnitude() * std::sin(std::min(angle, campAngle) * Mathf::Deg2Rad);
}

// ---- tilting ---------------------------------------------------------------------------------------

float TUtilities::CalculatorSubtracHover(float SubtracAngle, float TurnTiltSpeed, float subtracHover) {
  // TurnTiltSpeed is both the dead zone for the input and the step of the share, which stays
  // within -1 to 1 when it starts there. With 0.1, an input of 5 moves 0.95 to 1, and an input of
  // 0 moves 0.05 to 0 without crossing it. No frame time enters, so the pace depends on how often
  // this is called.
  if (SubtracAngle > TurnTiltSpeed) return std::min(1.0f, subtracHover + TurnTiltSpeed);
  if (SubtracAngle < -TurnTiltSpeed) return std::max(-1.0f, subtracHover - TurnTiltSpeed);
  return subtracHover > 0 ? std::max(0.0f, subtracHover - TurnTiltSpeed) : std::min(0.0f, subtracHover + TurnTiltSpeed);
}

Vector3 TUtilities::TiltBodyOnMoveZReturn(const Ref<Transform>& airPlaneTrans, const Ref<Transform>& rotaBody,
                                          Vector3 destination, float TiltSpeed, float clampRotaAngle) {
  if (!airPlaneTrans || !rotaBody) return {};
  const float t = Mathf::Clamp(GetAngleYOfDirAndPoin(*airPlaneTrans, destination), -clampRotaAngle, clampRotaAngle);
  const Vector3 e = rotaBody->LocalEulerAngles();
  // Euler angles can be read as 0 to 360, so the current roll is brought to the signed range
  // first. Otherwise easing from 350 to 10 would sweep through 180 instead of going from -10 to
  // 10.
  const Vector3 next{e.x, e.y, Interpolate(ConvertAngle180(e.z), t, Time::DeltaTime() * TiltSpeed)};
  rotaBody->SetLocalEulerAngles(next);
  return next;
}

void TUtilities::TiltBodyOnMoveZ(const Ref<Transform>& airPlaneTrans, const Ref<Transform>& rotaBody,
                                 Vector3 destination, float TiltSpeed, float clampRotaAngle) {
  TiltBodyOnMoveZReturn(airPlaneTrans, rotaBody, destination, TiltSpeed, clampRotaAngle);
}

Vector3 TUtilities::TiltBodyOnMoveXReturn(const Ref<Transform>& rotaBody, float curentSpeed, float EndSpeed,
                                          float multConst, float TiltSpeed, float clampRotaAngle) {
  if (!rotaBody) return {};
  // The wanted pitch grows with the speed still to be gained: EndSpeed 10, curentSpeed 4 and
  // multConst 2 ask for 12 degrees, cut to 10 by a clampRotaAngle of 10. Above EndSpeed the sign
  // flips.
  const float t = Mathf::Clamp((EndSpeed - curentSpeed) * multConst, -clampRotaAngle, clampRotaAngle);
  const Vector3 e = rotaBody->LocalEulerAngles();
  const Vector3 next{Interpolate(ConvertAngle180(e.x), t, Time::DeltaTime() * TiltSpeed), e.y, e.z};
  rotaBody->SetLocalEulerAngles(next);
  return next;
}

void TUtilities::TiltBodyOnMoveX(const Ref<Transform>& rotaBody, float curentSpeed, float EndSpeed, float multConst,
                                 float TiltSpeed, float clampRotaAngle) {
  TiltBodyOnMoveXReturn(rotaBody, curentSpeed, EndSpeed, multConst, TiltSpeed, clampRotaAngle);
}

namespace {
// Turns the yaw change since the stored yaw into a share from CalculatorSubtracHover, then eases
// the roll toward that share of TurnTiltForce.
void RollFromTurning(const Ref<Transform>& rotaBody, float step, float TurnTiltForce, float& rotaZAtOldFrame,
                     float& subtracHover, float& hTiltZ) {
  const float yaw = rotaBody->EulerAngles().y;
  // Not wrapped: a yaw passing 359 -> 1 counts as a large turn for that update.
  const float s = TUtilities::CalculatorSubtracHover(rotaZAtOldFrame - yaw, step, subtracHover);
  subtracHover = s;
  if (hTiltZ == s * TurnTiltForce) return;
  // The frame time itself is the fraction: from 0 toward 30 at 0.02 seconds the roll becomes 0.6.
  hTiltZ = Interpolate(hTiltZ, s * TurnTiltForce, Time::DeltaTime());
  const Vector3 e = rotaBody->LocalEulerAngles();
  rotaBody->SetLocalEulerAngles({e.x, e.y, hTiltZ});
  rotaZAtOldFrame = yaw;
}
}  // namespace

void TUtilities::TiltBodyOnMoveZ(const Ref<Transform>& rotaBody, float TurnTiltSpeed, float TurnTiltForce,
                                 float& rotaZAtOldFrame, float& subtracHover, float& hTiltZ) {
  if (!rotaBody) return;
  RollFromTurning(rotaBody, TurnTiltSpeed, TurnTiltForce, rotaZAtOldFrame, subtracHover, hTiltZ);
}

void TUtilities::TiltBodyOnMoveZType1(const Ref<Transform>& rotaBody, float TurnTiltSpeed, float TurnTiltForce,
                                      float SpeedReturn, float& rotaZAtOldFrame, float& subtracHover, float& hTiltZ) {
  if (!rotaBody) return;
  // Must be read before RollFromTurning, which can overwrite the stored yaw. While the yaw is
  // unchanged the step is scaled, so 0.1 with SpeedReturn 3 brings the share back to 0 by 0.3 per
  // call.
  const bool still = rotaZAtOldFrame == rotaBody->EulerAngles().y;
  RollFromTurning(rotaBody, still ? TurnTiltSpeed * SpeedReturn : TurnTiltSpeed, TurnTiltForce, rotaZAtOldFrame,
                  subtracHover, hTiltZ);
}

void TUtilities::TiltBodyOnMoveX(const Ref<Transform>& rotaBody, float TurnForwardSpeed, float TurnForwardForce,
                                 float moveSpeed, float* subtracHover, float* hTiltX) {
  if (!rotaBody || !subtracHover || !hTiltX) return;
  *subtracHover = CalculatorSubtracHover(moveSpeed, TurnForwardSpeed, *subtracHover);
  // Brings the force into the signed range with a single wrap, so 350 acts as -10 and tilts the
  // other way.
  float f = TurnForwardForce;
  if (f > 180) f -= 360;
  if (f < -180) f += 360;
  const float target = f * *subtracHover;
  if (*hTiltX == target) return;
  *hTiltX = Interpolate(*hTiltX, target, Time::DeltaTime());
  const Vector3 e = rotaBody->LocalEulerAngles();
  rotaBody->SetLocalEulerAngles({*hTiltX, e.y, e.z});
}

// Pitch and roll in one update. In both Vector2 states x belongs to pitch, driven by moveSpeed,
// and y to roll, driven by the yaw change, so hTilt.y ends up in the local z angle.
void TUtilities::TiltBodyOnMove(const Ref<Transform>& rotaBody, float TurnTiltSpeed, float TurnTiltForce,
                                float TurnForwardSpeed, float TurnForwardForce, float moveSpeed, float& rotaZAtOldFrame,
                                Vector2& subtracHover, Vector2& hTilt) {
  if (!rotaBody) return;
  const float yaw = rotaBody->EulerAngles().y;
  subtracHover.x = CalculatorSubtracHover(moveSpeed, TurnForwardSpeed, subtracHover.x);
  subtracHover.y = CalculatorSubtracHover(rotaZAtOldFrame - yaw, TurnTiltSpeed, subtracHover.y);
  const float dt = Time::DeltaTime();
  hTilt.x = Interpolate(hTilt.x, subtracHover.x * TurnForwardForce, dt);
  hTilt.y = Interpolate(hTilt.y, subtracHover.y * TurnTiltForce, dt);
  const Vector3 e = rotaBody->LocalEulerAngles();
  rotaBody->SetLocalEulerAngles({hTilt.x, e.y, hTilt.y});
  // Stored last, because the roll share above needs the yaw of the previous call.
  rotaZAtOldFrame = yaw;
}
