#pragma once
// An axis-aligned box in world space.
#include "engine/math/Math.h"

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size; never negative

  constexpr Bounds() = default;
  Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
  static Bounds MinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  // Grows to hold the point or the other box.
  void Encapsulate(Vector3 p) { *this = MinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
  void Encapsulate(const Bounds& b) { *this = MinMax(Vector3::Min(Min(), b.Min()), Vector3::Max(Max(), b.Max())); }
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // Boundary points count as inside.
  bool Contains(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& b) const {
    Vector3 lo = Min(), hi = Max(), blo = b.Min(), bhi = b.Max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
  }
  // The point itself when inside.
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
};
