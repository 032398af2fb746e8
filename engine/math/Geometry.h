#pragma once
// Rays, planes and axis-aligned boxes shared by cameras, renderers and queries.
#include <ostream>

#include "engine/math/Math.h"

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();
  Ray() = default;
  // The direction is normalised.
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points x with Dot(normal, x) + distance == 0; the normal side is positive.
struct Plane {
  Vector3 normal = Vector3::Up();
  float distance = 0;
  Plane() = default;
  // The normal is normalised.
  Plane(Vector3 n, float d) : normal(n.Normalized()), distance(d) {}
  Plane(Vector3 n, Vector3 point) : normal(n.Normalized()), distance(-Vector3::Dot(normal, point)) {}
  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0; }
  // The distance along the ray to the plane; false when parallel or behind (enter is then the
  // signed distance, or 0 when parallel).
  bool Raycast(const Ray& ray, float& enter) const;
};

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size; never negative
  constexpr Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  static Bounds MinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }
  Vector3 Size() const { return extents * 2.0f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.Min());
    Encapsulate(b.Max());
  }
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // Boundary points count as inside.
  bool Contains(Vector3 p) const;
  bool Intersects(const Bounds& b) const;
  // The point itself when inside.
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
  friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
  friend std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
  }
};
