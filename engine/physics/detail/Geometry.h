#pragma once
// Narrow-phase geometry and the bounding-volume tree shared by the broad phase and mesh colliders.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Math.h"

namespace physics_detail {

// A rotation applied to a vector, inline for the per-collider and per-query paths.
inline Vector3 Rotate(const Quaternion& q, Vector3 v) {
  Vector3 u(q.x, q.y, q.z);
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

inline Vector3 MinOf(Vector3 a, Vector3 b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}
inline Vector3 MaxOf(Vector3 a, Vector3 b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

// A box with min/max corners, the form the trees keep.
struct Aabb {
  Vector3 lo{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  Vector3 hi{Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  static Aabb Of(const Bounds& b) { return {b.Min(), b.Max()}; }
  Bounds ToBounds() const { return Bounds::MinMax(lo, hi); }
  void Grow(Vector3 p) {
    lo = MinOf(lo, p);
    hi = MaxOf(hi, p);
  }
  void Grow(const Aabb& b) {
    lo = MinOf(lo, b.lo);
    hi = MaxOf(hi, b.hi);
  }
  bool Overlaps(const Aabb& b) const {
    return lo.x <= b.hi.x && hi.x >= b.lo.x && lo.y <= b.hi.y && hi.y >= b.lo.y && lo.z <= b.hi.z && hi.z >= b.lo.z;
  }
  Vector3 Center() const { return (lo + hi) * 0.5f; }
};

// A ray prepared for slab tests.
struct RayPre {
  Vector3 origin, dir, inv;
  RayPre(Vector3 o, Vector3 d) : origin(o), dir(d), inv(1.0f / d.x, 1.0f / d.y, 1.0f / d.z) {}
};

// Entry distance of the ray into the box (grown by pad on every side) within [0, tMax], or a
// negative value for a miss.
inline float RayAabb(const RayPre& r, const Aabb& b, float tMax, float pad = 0.0f) {
  // Written out per axis: this is the innermost loop of every ray query.
  float n = (b.lo.x - pad - r.origin.x) * r.inv.x, f = (b.hi.x + pad - r.origin.x) * r.inv.x;
  if (n > f) std::swap(n, f);
  // NaN (origin on a slab plane of a parallel axis) leaves the interval as it is.
  float t0 = n > 0.0f ? n : 0.0f, t1 = f < tMax ? f : tMax;
  n = (b.lo.y - pad - r.origin.y) * r.inv.y;
  f = (b.hi.y + pad - r.origin.y) * r.inv.y;
  if (n > f) std::swap(n, f);
  t0 = n > t0 ? n : t0;
  t1 = f < t1 ? f : t1;
  n = (b.lo.z - pad - r.origin.z) * r.inv.z;
  f = (b.hi.z + pad - r.origin.z) * r.inv.z;
  if (n > f) std::swap(n, f);
  t0 = n > t0 ? n : t0;
  t1 = f < t1 ? f : t1;
  return t0 <= t1 ? t0 : -1.0f;
}

// A binary tree of item boxes, split by binned surface area along the longest axis.
class Bvh {
 public:
  void Build(std::span<const Aabb> boxes);
  // New boxes for the same items (same count), the tree shape kept.
  void Refit(std::span<const Aabb> boxes);
  // The same when only the listed items' boxes changed since the tree was last built or refitted:
  // their leaves and the nodes above them are worked out again, to the boxes a whole refit gives.
  void Refit(std::span<const Aabb> boxes, std::span<const int32_t> changed);
  bool Empty() const { return nodes_.empty(); }
  int ItemCount() const { return static_cast<int>(items_.size()); }

  // Calls hit(item, tMax&) for every leaf item whose box the ray enters before tMax, nearer
  // subtrees first; hit may shrink tMax.
  template <class Hit>
  void Ray(const RayPre& r, float& tMax, Hit&& hit, float pad = 0.0f) const;
  // Calls visit(item) for every item whose box overlaps.
  template <class Visit>
  void Overlap(const Aabb& box, Visit&& visit) const;

 private:
  // Below this depth splits are balanced, so no path is longer than kMaxStack - 1 nodes.
  static constexpr int kBalancedBelow = 48, kMaxStack = 128;
  struct Node {
    Aabb box;
    int32_t first;  // leaf: first item slot; inner: right child (left child is the next node)
    int32_t count;  // leaf item count, 0 for an inner node
  };
  int BuildRange(std::span<const Aabb> boxes, int begin, int end, int depth);
  void RefitNode(std::span<const Aabb> boxes, size_t k);
  void MapTree();
  std::vector<Node> nodes_;
  std::vector<int32_t> items_;
  // Kept between builds so that a rebuild allocates nothing: the item centres and the stable
  // partition's spill.
  std::vector<Vector3> centers_;
  std::vector<int32_t> spill_;
  // For the partial refit, worked out at the first one after a build: each node's parent (-1 at
  // the root), each item's leaf, and the nodes met on the way up, marked by the refit's stamp.
  std::vector<int32_t> parents_, leafOf_, dirtyNodes_;
  std::vector<uint32_t> marks_;
  uint32_t stamp_ = 0;
  bool mapped_ = false;
};

template <class Hit>
void Bvh::Ray(const RayPre& r, float& tMax, Hit&& hit, float pad) const {
  if (nodes_.empty()) return;
  // Each entry keeps the distance at which the ray enters its box, so a node is tested once and
  // skipped when a nearer hit has been found since it was pushed.
  struct Item {
    int node;
    float enter;
  };
  Item stack[kMaxStack];
  int top = 0;
  float t0 = RayAabb(r, nodes_[0].box, tMax, pad);
  if (t0 < 0) return;
  stack[top++] = {0, t0};
  while (top > 0) {
    Item it = stack[--top];
    if (it.enter > tMax) continue;
    const Node& n = nodes_[static_cast<size_t>(it.node)];
    if (n.count > 0) {
      for (int i = 0; i < n.count; ++i) hit(items_[static_cast<size_t>(n.first + i)], tMax);
      continue;
    }
    int left = it.node + 1, right = n.first;
    float tl = RayAabb(r, nodes_[static_cast<size_t>(left)].box, tMax, pad);
    float tr = RayAabb(r, nodes_[static_cast<size_t>(right)].box, tMax, pad);
    // Push the farther child first so the nearer one is visited first.
    if (tl >= 0 && tr >= 0) {
      if (tl <= tr) {
        stack[top++] = {right, tr};
        stack[top++] = {left, tl};
      } else {
        stack[top++] = {left, tl};
        stack[top++] = {right, tr};
      }
    } else if (tl >= 0) {
      stack[top++] = {left, tl};
    } else if (tr >= 0) {
      stack[top++] = {right, tr};
    }
  }
}

template <class Visit>
void Bvh::Overlap(const Aabb& box, Visit&& visit) const {
  if (nodes_.empty()) return;
  int stack[kMaxStack];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[static_cast<size_t>(stack[--top])];
    if (!n.box.Overlaps(box)) continue;
    if (n.count > 0) {
      for (int i = 0; i < n.count; ++i) visit(items_[static_cast<size_t>(n.first + i)]);
      continue;
    }
    stack[top++] = n.first;
    stack[top++] = static_cast<int>(&n - nodes_.data()) + 1;
  }
}

// ---- convex shape primitives, all in world space ----

// An oriented box; its rotation is kept as the three unit axes it turns X, Y and Z into.
struct Obb {
  Vector3 center;
  Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  Vector3 half;
  void SetRotation(Quaternion q) {
    axes[0] = Rotate(q, Vector3::Right());
    axes[1] = Rotate(q, Vector3::Up());
    axes[2] = Rotate(q, Vector3::Forward());
  }
  Vector3 LocalDirection(Vector3 d) const {
    return {Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2])};
  }
  Vector3 WorldDirection(Vector3 d) const { return axes[0] * d.x + axes[1] * d.y + axes[2] * d.z; }
  Vector3 ToLocal(Vector3 p) const { return LocalDirection(p - center); }
  Vector3 ToWorld(Vector3 p) const { return center + WorldDirection(p); }
  Aabb Box() const;
  // Half the world box's size: the box is the centre less and plus it.
  Vector3 Extent() const;
  void Corners(Vector3 out[8]) const;
};

// A segment swept by a radius: a sphere when a == b.
struct Capsule {
  Vector3 a, b;
  float radius = 0;
  Aabb Box() const;
};

struct Triangle {
  Vector3 a, b, c;
};

// Ray hits as distance along a unit direction with the surface normal; false for a miss or an
// origin inside the shape.
bool RayObb(Vector3 origin, Vector3 dir, float maxDist, const Obb& box, float& t, Vector3& normal);
bool RayCapsule(Vector3 origin, Vector3 dir, float maxDist, const Capsule& c, float& t, Vector3& normal);
// Front faces only (the face normal against the ray).
bool RayTriangle(Vector3 origin, Vector3 dir, float maxDist, const Triangle& tri, float& t);

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b);
// Closest points between two segments.
void ClosestSegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ);
Vector3 ClosestOnTriangle(Vector3 p, const Triangle& tri);
Vector3 ClosestOnObb(Vector3 p, const Obb& box);
// Closest point on the capsule's surface or inside it (the point itself when inside).
Vector3 ClosestOnCapsule(Vector3 p, const Capsule& c);

// Closest points between a segment and a solid shape (zero distance when they meet).
void SegmentObb(Vector3 a, Vector3 b, const Obb& box, Vector3& onSegment, Vector3& onBox);
void SegmentTriangle(Vector3 a, Vector3 b, const Triangle& tri, Vector3& onSegment, Vector3& onTriangle);

// Separating-axis overlap tests.
bool ObbObb(const Obb& x, const Obb& y);
bool ObbTriangle(const Obb& box, const Triangle& tri);

}  // namespace physics_detail
