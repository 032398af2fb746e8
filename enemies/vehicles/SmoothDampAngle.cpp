/*
 * Smooths the yaw alone, keeping its rate in yVelocity between frames, and moves before LookAt,
 * which depends on the new position.
 */
#include "enemies/vehicles/SmoothDampAngle.h"

void SmoothDampAngle::Update() {
  if (!target) return;
  const Ref<Transform>& me = GetTransform();
  const float yaw = Mathf::SmoothDampAngle(me->EulerAngles().y, target->EulerAngles().y, yVelocity, smooth);
  me->SetPosition(target->Position() + Quaternion::Euler(0, yaw, 0) * Vector3{0, 0, -distance});
  me->LookAt(*target);
}
