/*
 * Tests where a ray meets a plane, and whether a box holds a point or overlaps another box, by
 * comparing intervals on the three axes.
 */
#include "engine/math/Geometry.h"

#include <cmath>

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction, normal);
  // Putting origin + direction * enter into the plane equation gives enter = dist / along. For the
  // ground plane, a ray from height 5 straight down has along -1, dist -5 and enter 5.
  float dist = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(along) < 1e-12f) {
    enter = 0;
    return false;
  }
  enter = dist / along;
  return enter > 0;
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes that merely touch count as intersecting.
bool Bounds::Intersects(const Bounds& b) const {
  Vector3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}
