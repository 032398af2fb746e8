/*
 * Rocks the hull after a shot: two coroutines tilt it by amounts taken from the turret's yaw, then
 * ease it back to level.
 */
#include "enemies/vehicles/D_Tank_Shot.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"
#include "engine/tween/Tween.h"

void D_Tank_Shot::TankShot() {
  StartCoroutine(MoveBodyX());
  StartCoroutine(MoveBodyZ());
}

float D_Tank_Shot::TurretAngle() const {
  return Yaw ? TUtilities::ConvertAngle180(Yaw->GetTransform()->LocalEulerAngles().y) : 0;
}

Routine D_Tank_Shot::MoveBodyX() {
  if (!body) co_return;
  const float a = std::abs(TurretAngle());
  if (a != 90) {
    const bool ahead = a < 90;
    // A yaw of 30 pitches the hull to -3 degrees, a yaw of 150 to 3.
    Tween::RotateLocal(body, Vector3{ahead ? (90 - a) * -0.05f : std::abs(90 - a) * 0.05f, 0, 0}, 0.15f);
    co_await WaitForSeconds(0.06f);
    Tween::RotateLocal(body, Vector3{ahead ? 2.0f : -2.0f, 0, 0}, 0.2f);
  }
  co_await WaitForSeconds(0.17f);
  Tween::RotateLocal(body, Vector3::Zero(), 0.3f);
}

Routine D_Tank_Shot::MoveBodyZ() {
  if (!body) co_return;
  float s = TurretAngle();
  // Folds rear angles onto the front, so 150 rolls the hull like 30, by 1.5 degrees.
  if (s > 90) s = 180 - s;
  if (s < -90) s = -180 - s;
  Tween::RotateLocal(body, Vector3{0, 0, s * 0.05f}, 0.15f);
  co_await WaitForSeconds(0.2f);
  Tween::RotateLocal(body, Vector3::Zero(), 0.3f);
}
