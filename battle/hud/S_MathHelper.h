#pragma once
// Angle and direction helpers of the battle screen: the hit arrow and the warning arrows turn by
// the signed angle on the ground plane between a forward direction and the direction to a threat.
// Angles are degrees unless the name says radians. All functions are pure.
#include "engine/math/Math.h"

struct S_MathHelper {
  // atan2(b.y, b.x) - atan2(a.y, a.x), not wrapped (-2 pi .. 2 pi).
  static float GetRadiansFromBetweenVector(Vector2 a, Vector2 b);
  static float ConvertRadiansToDegrees(float radians);
  static float ConvertDegreesToRadians(float degrees);
  static Vector2 RotateRadians(Vector2 v, float radians);
  // The forward direction of Euler angles (x pitch, y yaw; z has no effect), in double precision.
  static Vector3 GetDirectionFromDegreesAngle(Vector3 rotation);
  // 360 gives 0, above 360 the remainder, below 0 the remainder plus 360; any other angle is
  // rounded to a whole degree, halves to the even neighbour.
  static float RecheckAngle(float angle);
  static Vector3 RecheckAngle(Vector3 angle);
  // The angle held between min and max, all three wrapped into [0, 360) and compared across 180.
  static float ClampAngle(float angle, float min, float max);
  // The arrow's turn towards a threat: the signed angle in degrees from the forward direction to
  // the direction from `from` to `to`, both taken on the ground plane (x, z).
  static float GroundAngleTo(Vector3 forward, Vector3 from, Vector3 to);
};
