#pragma once
// The ballistic path of every launched round: one step of flight with bounces and one pierced
// wall, and whole arcs computed ahead for previews and throws. Stateless. Main loop only.
#include <span>

#include "engine/physics/Physics.h"

struct GrenadeDescription {
  float Gravity = 0;
  float Duration = 0;  // seconds of path to compute
  float Bounciness = 0;
};

class GrenadePath {
 public:
  // Enemy bodies, the local player and the map's ground: the only layers a path step sees.
  static constexpr int kPathMask = (1 << 9) | (1 << 12) | (1 << 0);

  // One step of `step` seconds; hits are handled only with checkHit. Returns the step's ray hit
  // (an empty collider when it hit nothing).
  static RaycastHit Step(Vector3& position, Vector3& velocity, float step, float gravity, float bounciness, bool& isHit,
                         bool isWallPiercing, int& wallPiercingAmount, bool checkHit);
  // The same, always testing hits; a character hit stops on the hit point and a pierced wall is
  // handed back in hitWall.
  static RaycastHit Step(Vector3& position, Vector3& velocity, float step, float gravity, float bounciness, bool& isHit,
                         bool isWallPiercing, int& wallPiercingAmount, RaycastHit& hitWall);
  // The arc launched at a heading and elevation (degrees); the number of valid points.
  static int Calculate(Vector3 start, float horizontalAngle, float angleInDegrees, float velocity,
                       const GrenadeDescription& desc, std::span<Vector3> buffer, bool isWallPiercing, float step);
  // The arc that reaches target at an elevation under gravity 10; the number of points up to the
  // one within 0.1 of the target (the buffer length when it never gets there).
  static int Calculate(Vector3 start, Vector3 target, float angleInDegrees, std::span<Vector3> buffer, float step);

  // Heading of a direction from +Z toward +X, and its elevation, in degrees.
  static float HorizontalAngle(Vector3 direction);
  static float Elevation(Vector3 direction);
  // The horizontal unit vector of a heading.
  static Vector3 HorizontalDirection(float headingDegrees);

 private:
  static bool IsCharacter(const RaycastHit& hit);
  static RaycastHit StepImpl(Vector3& position, Vector3& velocity, float step, float gravity, float bounciness,
                             bool& isHit, bool isWallPiercing, int& wallPiercingAmount, bool checkHit,
                             RaycastHit* hitWall);
};
