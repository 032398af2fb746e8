/*
 * Works out a tilt from points sampled on the navigation mesh and eases the body toward it. Update
 * counts frames and calls CalcuRotate once checkMapRation is reached; that writes rotationBody,
 * with RotateZ giving the roll, and Update drops the yaw before easing. Two caches save repeated
 * work: reading_ replays the last result when its inputs match bit for bit, and the settled_ group
 * skips an easing step that changed nothing. HaveNewPath, bound to OnCalulatorPath while the
 * component is enabled, switches the tilt on or off through enableCheckMap.
 */
#include "enemies/vehicles/RotaBodyOnMap.h"

#include <cmath>
#include <cstring>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshStamp.h"

using VelmorFW::EventDriven::Bind;

namespace {
// Maps 0..360 to a signed angle: 350 becomes -10, while 180 stays 180.
float SignedDegrees(float a) { return a > 180 ? a - 360 : a; }
// Compares bytes, not values: 0 and -0 count as different, which at worst costs a recomputation
// and never reuses a result for other inputs.
bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
}  // namespace

// myTrans has to be set here, as CalcuRotate uses it without a null check.
void RotaBodyOnMap::OnEnable() {
  myTrans = GetTransform();
  OnCalulatorPath.Add(Bind<&RotaBodyOnMap::HaveNewPath>(this));
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
}

void RotaBodyOnMap::OnDisable() {
  if (rotaBody) rotaBody->SetLocalRotation(Quaternion::Identity());
  OnCalulatorPath.Remove(Bind<&RotaBodyOnMap::HaveNewPath>(this));
}

void RotaBodyOnMap::Update() {
  if (!enableCheckMap || !rotaBody) return;
  frameCount += 1;
  // CalcuRotate resets frameCount only when the vehicle has no parent, so a carried vehicle tries
  // again every frame until it is released.
  if (frameCount >= checkMapRation) CalcuRotate();
  if (!tiltKnown_ || !SameBits(tiltFrom_, rotationBody)) {
    const Vector3 wanted = rotationBody.EulerAngles();
    tilt_ = Quaternion::Euler(wanted.x, 0, wanted.z);
    tiltFrom_ = rotationBody;
    tiltKnown_ = true;
  }
  // Once the easing has come back to the rotation the body holds, it gives that again for as long
  // as the body holds it and eases toward the same tilt at the same rate.
  Transform& body = *rotaBody;
  const Quaternion held = body.LocalRotation();
  if (settled_ && SameBits(held, settledAt_) && SameBits(tilt_, settledTilt_) &&
      std::memcmp(&smoothenSpeed, &settledRate_, sizeof(float)) == 0)
    return;
  // Each step starts from the rotation the body holds now, so a rotation written by other code is
  // eased away from and also ends the settled state.
  body.SetLocalRotation(Quaternion::Lerp(held, tilt_, smoothenSpeed));
  settled_ = SameBits(body.LocalRotation(), held);
  settledAt_ = held;
  settledTilt_ = tilt_;
  settledRate_ = smoothenSpeed;
}

bool RotaBodyOnMap::SameReading(const Reading& r) const {
  const Reading& k = reading_;
  return k.stamp == r.stamp && k.present == r.present && SameBits(k.at, r.at) && SameBits(k.start, r.start) &&
         SameBits(k.map, r.map) && SameBits(k.left, r.left) && SameBits(k.right, r.right) && SameBits(k.from, r.from) &&
         (!k.readBody || SameBits(k.body, r.body));
}

// Feeds its own result back in through rotationBody, so after a change a standing vehicle has to
// compute at least once more, starting from that result, before a reading can repeat.
void RotaBodyOnMap::CalcuRotate() {
  if (myTrans->ParentPtr()) return;
  frameCount = 0;
  Reading now;
  now.stamp = NavMeshStamp();
  now.at = myTrans->Position();
  const bool wheels = backLeftWheel && backRightWheel;
  // One bit for each input that is set, so a point that goes missing cannot match a reading that
  // had it: both points and the wheels without roll give 1 + 2 + 4 = 7.
  now.present = (startCheckPos ? 1u : 0u) | (mapCheckPos ? 2u : 0u) | (wheels ? 4u : 0u) | (enableCheckZ ? 8u : 0u);
  if (startCheckPos) now.start = startCheckPos->Position();
  if (mapCheckPos) now.map = mapCheckPos->Position();
  if (wheels) {
    now.left = backLeftWheel->Position();
    now.right = backRightWheel->Position();
  }
  now.from = rotationBody;
  now.body = rotaBody ? rotaBody->LocalRotation() : Quaternion::Identity();
  if (readingKnown_ && SameReading(now)) {
    rotationBody = reading_.gave;
    // Restores just the fields the recorded run wrote. A run that stopped at depth 1 left the span
    // and the angle alone, and so does its replay.
    if (reading_.rollDepth >= 1) {
      hitpointfrombackleft = reading_.hitLeft;
      hitPointfrombackright = reading_.hitRight;
    }
    if (reading_.rollDepth >= 2) directionformlefttoright = reading_.span;
    if (reading_.rollDepth >= 3) angle = reading_.rollAngle;
    return;
  }
  // Falls back to the vehicle's own position when no mesh lies within 3 units of the start point.
  // If the point ahead misses too, or equals s and so gives no direction, rotationBody keeps its
  // earlier value.
  Vector3 s = now.at;
  NavMeshHit hit;
  if (startCheckPos && NavMesh::SamplePosition(now.start, hit, 3, NavMesh::AllAreas)) s = hit.position;
  if (mapCheckPos && NavMesh::SamplePosition(now.map, hit, 5, NavMesh::AllAreas) && !(hit.position == s))
    rotationBody = Quaternion::LookRotation(hit.position - s);
  // RotateZ only raises these two, so they must be cleared before it runs and read after it.
  rollReadBody_ = false;
  rollDepth_ = 0;
  if (enableCheckZ) {
    const Vector3 e = rotationBody.EulerAngles();
    rotationBody = Quaternion::Euler(e.x, e.y, RotateZ());
  }
  now.readBody = rollReadBody_;
  now.rollDepth = rollDepth_;
  now.gave = rotationBody;
  now.hitLeft = hitpointfrombackleft;
  now.hitRight = hitPointfrombackright;
  now.span = directionformlefttoright;
  now.rollAngle = angle;
  reading_ = now;
  readingKnown_ = true;
}

Vector3 RotaBodyOnMap::GetHitPosByPointOnNav(const Ref<Transform>& tranformOriginal) const {
  NavMeshHit hit;
  if (tranformOriginal && NavMesh::SamplePosition(tranformOriginal->Position(), hit, 4, NavMesh::AllAreas))
    return hit.position;
  return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}

float RotaBodyOnMap::RotateZ() {
  // The body's own roll, kept when the wheels give none (read only then: the samples leave it be).
  auto current = [this] {
    rollReadBody_ = true;
    return rotaBody ? SignedDegrees(rotaBody->LocalEulerAngles().z) : 0;
  };
  if (!backLeftWheel || !backRightWheel) return current();
  const Vector3 l = GetHitPosByPointOnNav(backLeftWheel);
  const Vector3 r = GetHitPosByPointOnNav(backRightWheel);
  hitpointfrombackleft = l;
  hitPointfrombackright = r;
  rollDepth_ = 1;
  // A missed sample is +infinity and is caught by the height tests first; with two misses the
  // distance would be NaN, which passes no comparison.
  if (l.y > 1000 || r.y > 1000 || Vector3::Distance(l, r) <= 0.1f) return current();
  directionformlefttoright = Vector3::Distance(r, l);
  rollDepth_ = 2;
  if (directionformlefttoright < 0.2f) return current();
  const float a = l.y - r.y;
  if (std::fabs(a) > 3) return current();
  rollDepth_ = 3;
  // The height difference is the opposite side and the span the hypotenuse. With the left wheel 1
  // higher and a span of 2, atan2(1, sqrt(4 - 1)) is 30 degrees, and angle becomes -30.
  const float roll =
      std::atan2(std::fabs(a), std::sqrt(directionformlefttoright * directionformlefttoright - a * a)) * Mathf::Rad2Deg;
  angle = a > 0 ? -roll : roll;
  return angle;
}

void RotaBodyOnMap::HaveNewPath() {
  if (!navAgent) return;
  const NavMeshPath path = navAgent->Path();
  const std::vector<Vector3>& c = path.Corners();
  // Looks at the first leg of the path only. With slopeValue 0.5, corners at heights 0 and 0.4
  // switch the tilt off and 0 and 0.6 switch it on. While it is off the body keeps its last
  // rotation.
  enableCheckMap = c.size() < 2 || std::fabs(c[0].y - c[1].y) > slopeValue;
}
