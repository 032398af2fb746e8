#include "enemies/wheeled/SherpaKit.h"

#include "battle/enemy/TUtilities.h"

bool SherpaKit::TurretStep(const Ref<Transform>& turret, Vector3 playerPos, float speed) {
  if (!turret) return false;
  const Vector3 from = turret->Position();
  const Vector3 level = TUtilities::SetPosY(playerPos, from.y);
  TUtilities::RotaToTarget(turret, level, speed, Vector3::Up());
  // Faced within 2 degrees on the turret's own level: measured toward the player himself, a
  // player above or below by more than that would never count as faced, and the car would stand.
  return Vector3::Angle(turret->Forward(), from - level) > 178;
}

float SherpaKit::LauncherAngle(const Ref<Transform>& launcher, Vector3 playerPos) {
  if (!launcher) return 0;
  const Vector3 from = launcher->Position();
  const float angle = Vector3::Angle(playerPos - from, TUtilities::SetPosY(playerPos, from.y) - from);
  return playerPos.y > from.y ? -angle : angle;
}

float SherpaKit::LauncherStep(const Ref<Transform>& launcher, float endValue, float factor) {
  if (!launcher) return 0;
  const Vector3 e = launcher->LocalEulerAngles();
  const float pitch = Mathf::DeltaAngle(0, e.x);
  launcher->SetLocalRotation(Quaternion::Euler(Mathf::Lerp(pitch, -endValue, Mathf::Clamp01(factor)), e.y, e.z));
  return pitch;
}

void SherpaKit::SpinWheels(std::initializer_list<Ref<Transform>> wheels) {
  const Quaternion spin = Quaternion::Euler(10, 0, 0);
  for (const Ref<Transform>& wheel : wheels)
    if (wheel) wheel->SetLocalRotation(wheel->LocalRotation() * spin);
}
