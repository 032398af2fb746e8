/*
 * Moves a round along its arc step by step, testing each step with a ray so that a fast round
 * still stops on what it meets. Both Step overloads hand their work to StepImpl, where the
 * presence of a hitWall pointer tells flight from preview. The caller keeps position, velocity and
 * remaining pierces between steps. The heading form of Calculate runs the same step, while the
 * target form solves a launch speed and samples the arc without casting a ray.
 */
#include "battle/projectile/GrenadePath.h"

#include <cmath>

#include "battle/enemy/TUtilities.h"

namespace {
constexpr float kBehind = 0.1f;
// The aimed arc uses this value both to solve the launch speed and to sample the points. If the
// two differed, the arc would miss its target.
constexpr float kTargetGravity = 10;

bool Cast(Vector3 origin, Vector3 dir, float length, RaycastHit& hit) {
  return Physics::Raycast(origin, dir, hit, length, GrenadePath::kPathMask, QueryTriggerInteraction::Ignore);
}
}  // namespace

// Reads the collider, so ask it only about a ray that has hit something.
bool GrenadePath::IsCharacter(const RaycastHit& hit) {
  const int layer = hit.collider->GetGameObject()->Layer();
  return layer == 9 || layer == 12;
}

float GrenadePath::HorizontalAngle(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }

float GrenadePath::Elevation(Vector3 d) {
  const float m = d.Magnitude();
  if (m == 0) return 0;
  // Rounding can push the ratio just past 1, where asin would give NaN.
  return std::asin(Mathf::Clamp(d.y / m, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 GrenadePath::HorizontalDirection(float heading) {
  const float r = heading * Mathf::Deg2Rad;
  return {std::sin(r), 0, std::cos(r)};
}

RaycastHit GrenadePath::StepImpl(Vector3& position, Vector3& velocity, float step, float gravity, float bounciness,
                                 bool& isHit, bool isWallPiercing, int& wallPiercingAmount, bool checkHit,
                                 RaycastHit* hitWall) {
  const float s = velocity.Magnitude();
  const Vector3 d = s > 0 ? velocity / s : Vector3::Zero();
  isHit = false;
  // The ray starts 0.1 behind the round, so a surface it already touches is still found, and is
  // longer by the same 0.1 to end where the step ends. At speed 20 and step 0.02 it is 0.5 long,
  // 0.4 of it ahead.
  const Vector3 origin = position - d * kBehind;
  const float length = s * step + kBehind;
  RaycastHit hit;
  // The cast runs before checkHit is looked at, so without checkHit the hit is still returned but
  // the round flies through it. A round at rest has no direction and casts nothing.
  if (s > 0 && Cast(origin, d, length, hit) && checkHit) {
    // Bodies are tested before the piercing branch, so a character stops the round even when it
    // has pierces left.
    if (IsCharacter(hit)) {
      // The preview form stops short of the body and drops below it, so the arc ends at the
      // character's feet; the flight form stops on the body itself.
      position = hitWall ? hit.point : TUtilities::GetPosBetween2Point(origin, hit.point, -kBehind, -1.5f, 0);
      velocity = Vector3::Reflect(velocity, hit.normal) * bounciness;
      isHit = true;
    } else if (isWallPiercing && wallPiercingAmount >= 1) {
      if (hitWall) *hitWall = hit;
      RaycastHit behind;
      if (Cast(hit.point + d * kBehind, d, length, behind)) {
        position = behind.point;
        velocity = Vector3::Reflect(velocity, behind.normal) * bounciness;
        isHit = true;
      }
      // The step answers with the ray behind the wall: when that one meets nothing the round
      // flies on with no hit, so neither a stop nor a later blast is laid on the pierced wall.
      hit = behind;
      // The pierce is spent whether or not the second ray found anything.
      wallPiercingAmount -= 1;
    } else {
      position = hit.point;
      velocity = Vector3::Reflect(velocity, hit.normal) * bounciness;
      isHit = true;
    }
  }
  if (!isHit) position += velocity * step;
  // Gravity acts after the move, and after a bounce too. With an upward speed of 10, gravity 10
  // and step 0.1, the round rises 1 and leaves the step at 9.
  velocity -= Vector3::Up() * gravity * step;
  return hit;
}

RaycastHit GrenadePath::Step(Vector3& position, Vector3& velocity, float step, float gravity, float bounciness,
                             bool& isHit, bool isWallPiercing, int& wallPiercingAmount, bool checkHit) {
  return StepImpl(position, velocity, step, gravity, bounciness, isHit, isWallPiercing, wallPiercingAmount, checkHit,
                  nullptr);
}

RaycastHit GrenadePath::Step(Vector3& position, Vector3& velocity, float step, float gravity, float bounciness,
                             bool& isHit, bool isWallPiercing, int& wallPiercingAmount, RaycastHit& hitWall) {
  return StepImpl(position, velocity, step, gravity, bounciness, isHit, isWallPiercing, wallPiercingAmount, true,
                  &hitWall);
}

int GrenadePath::Calculate(Vector3 start, float horizontalAngle, float angleInDegrees, float velocity,
                           const GrenadeDescription& desc, std::span<Vector3> buffer, bool isWallPiercing, float step) {
  if (buffer.empty()) return 0;
  buffer[0] = start;
  const float a = angleInDegrees * Mathf::Deg2Rad;
  Vector3 v = (HorizontalDirection(horizontalAngle) * std::cos(a) + Vector3::Up() * std::sin(a)) * velocity;
  Vector3 position = start;
  bool isHit = false;
  int count = isWallPiercing ? 1 : 0;
  float t = 0;
  size_t i = 1;
  // The arc ends at its first hit, so the bounce itself is not drawn. With Duration 1 and step
  // 0.25, a free arc takes four steps and returns five points, the start included.
  while (t < desc.Duration && i < buffer.size() && v.Magnitude() > 0.1f) {
    Step(position, v, step, desc.Gravity, desc.Bounciness, isHit, isWallPiercing, count, true);
    buffer[i++] = position;
    t += step;
    if (isHit) break;
  }
  return static_cast<int>(i);
}

int GrenadePath::Calculate(Vector3 start, Vector3 target, float angleInDegrees, std::span<Vector3> buffer, float step) {
  if (buffer.empty()) return 0;
  buffer[0] = start;
  const Vector3 D{target.x - start.x, 0, target.z - start.z};
  const float r = D.Magnitude();
  const float a = angleInDegrees * Mathf::Deg2Rad;
  const float tau = std::tan(a);
  const float h = target.y - start.y;
  // The ballistic equation solved for speed, with r the level distance and h the height
  // difference. At 45 degrees, r 10 and h 0 it gives 10.
  float v = std::sqrt(r) * std::sqrt(kTargetGravity) * std::sqrt(tau * tau + 1) / std::sqrt(2 * tau - 2 * h / r);
  // A target above every arc at this angle, or on its very limit (a flat throw at a level target),
  // gets a fixed strong throw.
  if (!std::isfinite(v)) v = 65;
  if (buffer.size() < 2) return 1;
  Vector3 velocity = (D.Normalized() * std::cos(a) + Vector3::Up() * std::sin(a)) * v;
  Vector3 position = start;
  size_t i = 1;
  for (; i < buffer.size(); ++i) {
    // Tests the point already written, so the one within 0.1 is the last counted; a start that
    // close returns 1.
    if ((buffer[i - 1] - target).Magnitude() <= 0.1f) break;
    position += velocity * step;
    buffer[i] = position;
    velocity -= Vector3::Up() * kTargetGravity * step;
  }
  return static_cast<int>(i);
}
