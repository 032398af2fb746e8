#include "enemies/vehicles/RotaBodyOnMap.h"

#include <cmath>
#include <cstring>

#include "engine/nav/NavMesh.h"

using VelmorFW::EventDriven::Bind;

namespace {
float SignedDegrees(float a) { return a > 180 ? a - 360 : a; }
bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }
}  // namespace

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
  body.SetLocalRotation(Quaternion::Lerp(held, tilt_, smoothenSpeed));
  settled_ = SameBits(body.LocalRotation(), held);
  settledAt_ = held;
  settledTilt_ = tilt_;
  settledRate_ = smoothenSpeed;
}

void RotaBodyOnMap::CalcuRotate() {
  if (myTrans->Parent()) return;
  frameCount = 0;
  Vector3 s = myTrans->Position();
  NavMeshHit hit;
  if (startCheckPos && NavMesh::SamplePosition(startCheckPos->Position(), hit, 3, NavMesh::AllAreas)) s = hit.position;
  if (mapCheckPos && NavMesh::SamplePosition(mapCheckPos->Position(), hit, 5, NavMesh::AllAreas) &&
      !(hit.position == s))
    rotationBody = Quaternion::LookRotation(hit.position - s);
  if (enableCheckZ) {
    const Vector3 e = rotationBody.EulerAngles();
    rotationBody = Quaternion::Euler(e.x, e.y, RotateZ());
  }
}

Vector3 RotaBodyOnMap::GetHitPosByPointOnNav(const Ref<Transform>& tranformOriginal) const {
  NavMeshHit hit;
  if (tranformOriginal && NavMesh::SamplePosition(tranformOriginal->Position(), hit, 4, NavMesh::AllAreas))
    return hit.position;
  return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}

float RotaBodyOnMap::RotateZ() {
  // The body's own roll, kept when the wheels give none (read only then: the samples leave it be).
  auto current = [this] { return rotaBody ? SignedDegrees(rotaBody->LocalEulerAngles().z) : 0; };
  if (!backLeftWheel || !backRightWheel) return current();
  const Vector3 l = GetHitPosByPointOnNav(backLeftWheel);
  const Vector3 r = GetHitPosByPointOnNav(backRightWheel);
  hitpointfrombackleft = l;
  hitPointfrombackright = r;
  if (l.y > 1000 || r.y > 1000 || Vector3::Distance(l, r) <= 0.1f) return current();
  directionformlefttoright = Vector3::Distance(r, l);
  if (directionformlefttoright < 0.2f) return current();
  const float a = l.y - r.y;
  if (std::fabs(a) > 3) return current();
  const float roll =
      std::atan2(std::fabs(a), std::sqrt(directionformlefttoright * directionformlefttoright - a * a)) * Mathf::Rad2Deg;
  angle = a > 0 ? -roll : roll;
  return angle;
}

void RotaBodyOnMap::HaveNewPath() {
  if (!navAgent) return;
  const NavMeshPath path = navAgent->Path();
  const std::vector<Vector3>& c = path.Corners();
  enableCheckMap = c.size() < 2 || std::fabs(c[0].y - c[1].y) > slopeValue;
}
