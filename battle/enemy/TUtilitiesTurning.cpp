#include "battle/enemy/TUtilities.h"

// Turning toward a target a little every frame, by at most the frame time times the turn rate.

void TUtilities::RotaToTarget(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed) {
  RotaToTarget(myTrans, targetPos, rotaSpeed, Vector3::Up());
}

void TUtilities::RotaToTarget(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed, Vector3 UpWards) {
  if (!myTrans) return;
  const Vector3 d = targetPos - myTrans->Position();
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

bool TUtilities::RotaToTargetReturn(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed, Vector3 UpWards,
                                    float CheckAngle) {
  if (!myTrans) return false;
  const Quaternion look = Quaternion::LookRotation(targetPos - myTrans->Position(), UpWards);
  myTrans->SetRotation(Quaternion::RotateTowards(myTrans->Rotation(), look, Time::DeltaTime() * rotaSpeed));
  return Quaternion::Angle(myTrans->Rotation(), look) < CheckAngle;
}

bool TUtilities::RotaToTargetReturn(const Ref<Transform>& myTrans, Vector3 targetPos, float rotaSpeed,
                                    float CheckAngle) {
  if (!myTrans) return false;
  return RotaToTargetReturn(myTrans, targetPos, rotaSpeed, myTrans->Up(), CheckAngle);
}

bool TUtilities::RotaToTargetReturn(const std::vector<Ref<Transform>>& myTrans, Vector3 targetPos, float rotaSpeed,
                                    float CheckAngle) {
  bool all = true;
  // Every element turns; none stops the others.
  for (const Ref<Transform>& t : myTrans) all = RotaToTargetReturn(t, targetPos, rotaSpeed, CheckAngle) && all;
  return all;
}
