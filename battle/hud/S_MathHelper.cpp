/*
 * Stateless angle arithmetic. The signed angles come from differences of atan2 and stay unwrapped,
 * while ClampAngle first brings its inputs into one turn.
 */
#include "battle/hud/S_MathHelper.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;

float Wrap360(float a) {
  // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}
float Fold(float u) { return u > 180.0f ? u - 180.0f : u; }
bool SameSide(float a, float b) { return (a > 180.0f) == (b > 180.0f); }
}  // namespace

float S_MathHelper::GetRadiansFromBetweenVector(Vector2 a, Vector2 b) {
  return std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
}

float S_MathHelper::ConvertRadiansToDegrees(float radians) { return radians * 180.0f / kPi; }

float S_MathHelper::ConvertDegreesToRadians(float degrees) { return degrees * 0.017453292f; }

Vector2 S_MathHelper::RotateRadians(Vector2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.y * c + v.x * s};
}

Vector3 S_MathHelper::GetDirectionFromDegreesAngle(Vector3 rotation) {
  const double x = static_cast<double>(ConvertDegreesToRadians(rotation.x));
  const double y = static_cast<double>(ConvertDegreesToRadians(rotation.y));
  return {static_cast<float>(std::sin(y)), static_cast<float>(-std::cos(y) * std::sin(x)),
          static_cast<float>(std::cos(y) * std::cos(x))};
}

float S_MathHelper::RecheckAngle(float angle) {
  if (angle == 360.0f) return 0;
  if (angle > 360.0f) return std::fmod(angle, 360.0f);
  if (angle < 0) return std::fmod(angle, 360.0f) + 360.0f;
  return Mathf::Round(angle);
}

Vector3 S_MathHelper::RecheckAngle(Vector3 angle) {
  return {RecheckAngle(angle.x), RecheckAngle(angle.y), RecheckAngle(angle.z)};
}

// A bound counts as passed when the angle lies less than half a turn ahead of it, so ranges across
// 0 work. With min -30 (330) and max 30, 350 stays 350, 300 becomes 330 and 60 becomes 30.
float S_MathHelper::ClampAngle(float angle, float min, float max) {
  const float a = Wrap360(angle), lo = Wrap360(min), hi = Wrap360(max);
  const bool pastLo = SameSide(a, lo) ? Fold(a) > Fold(lo) : Fold(a) < Fold(lo);
  const float r = pastLo ? a : lo;
  const bool shortOfHi = SameSide(r, hi) ? Fold(r) < Fold(hi) : Fold(r) > Fold(hi);
  return shortOfHi ? r : hi;
}

// Counter-clockwise in (x, z) is positive: facing +z, a threat towards +x gives 0 - 90 = -90.
float S_MathHelper::GroundAngleTo(Vector3 forward, Vector3 from, Vector3 to) {
  const Vector3 d = (to - from).Normalized();
  return ConvertRadiansToDegrees(GetRadiansFromBetweenVector({forward.x, forward.z}, {d.x, d.z}));
}
