#include "enemies/common/TankDrive.h"

#include <algorithm>

float TankDrive::CornerReach(float agentRadius) { return std::max(agentRadius - 2.5f, 0.5f); }

void TankDrive::TurnHull(Transform& hull, Vector3 corner, float turnRate, float deltaTime) {
  const Vector3 look = Vector3::RotateTowards(hull.Forward(), corner - hull.Position(), turnRate * deltaTime, 0);
  if (look.SqrMagnitude() > 0)
    hull.SetRotation(Quaternion::Slerp(hull.Rotation(), Quaternion::LookRotation(look), 2 * deltaTime));
}

float TankDrive::AngleToCorner(const Transform& hull, Vector3 corner) {
  return Vector3::Angle(hull.Forward(), Vector3::ProjectOnPlane(corner - hull.Position(), hull.Up()));
}

void TankDrive::ScrollTracks(const Ref<Renderer>& tracks, float speed) {
  if (tracks && tracks->GetMaterial())
    tracks->GetMaterial()->SetTextureOffset("_MainTex", {0, Time::TimeSinceLevelLoad() * speed});
}
