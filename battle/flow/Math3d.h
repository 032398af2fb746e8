#pragma once
// Plane projections the enemy AI uses to turn a bot horizontally.
#include "engine/math/Math.h"

struct Math3d {
  // point − unit(planeNormal) × (planeNormal · (point − planePoint)): only the direction of the
  // normal is normalised, so the result is the true projection for a normal of length 1.
  static Vector3 ProjectPointOnPlane(Vector3 planeNormal, Vector3 planePoint, Vector3 point) {
    float d = Vector3::Dot(planeNormal, point - planePoint);
    return point - planeNormal.Normalized() * d;
  }
  // vector − planeNormal × (planeNormal · vector); a unit normal is expected.
  static Vector3 ProjectVectorOnPlane(Vector3 planeNormal, Vector3 vector) {
    return vector - planeNormal * Vector3::Dot(planeNormal, vector);
  }
};
