#include "enemies/vehicles/RotaBodyOnMap.h"

#include <cmath>
#include <cstring>

#include "battle/flow/SettledWrite.h"
#include "engine/nav/NavMesh.h"

using VelmorFW::EventDriven::Bind;

namespace {
float SignedDegrees(float a) { return a > 180 ? a - 360 : a; }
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
  if (!tiltKnown_ || std::memcmp(&tiltFrom_, &rotationBody, sizeof(Quaternion)) != 0) {
    const Vector3 wanted = rotationBody.EulerAngles();
    tilt_ = Quaternion::Euler(wanted.x, 0, wanted.z);
    tiltFrom_ = rotationBody;
    tiltKnown_ = true;
  }
  Transform& body = *rotaBody;
  SetLocalRotationUnlessHeld(body, Quaternion::Lerp(body.LocalRotation(), tilt_, smoothenSpeed));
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
  const float current = rotaBody ? SignedDegrees(rotaBody->LocalEulerAngles().z) : 0;
  if (!backLeftWheel || !backRightWheel) return current;
  const Vector3 l = GetHitPosByPointOnNav(backLeftWheel);
  const Vector3 r = GetHitPosByPointOnNav(backRightWheel);
  hitpointfrombackleft = l;
  hitPointfrombackright = r;
  if (l.y > 1000 || r.y > 1000 || Vector3::Distance(l, r) <= 0.1f) return current;
  directionformlefttoright = Vector3::Distance(r, l);
  if (directionformlefttoright < 0.2f) return current;
  const float a = l.y - r.y;
  if (std::fabs(a) > 3) return current;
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
