/*
 * Provides a bounding-box tree over numbered items, plus ray, nearest-point and overlap tests on
 * boxes, capsules and triangles. Build lays the tree out depth first in one array, so a left child
 * directly follows its parent and an inner node's first holds its right child; both refits depend
 * on that order. Refit updates boxes without changing the tree's shape, so it needs a Build over
 * the same item numbering first. The ray tests measure t in lengths of dir, and the sphere and
 * capsule ones need dir to be a unit vector. The segment tests are composed from the simpler
 * nearest-point functions, while box overlaps look for a separating axis.
 */
#include "engine/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace physics_detail {

namespace {
// A range of at most this many items becomes a leaf without looking for a split.
constexpr int kLeafSize = 4;
}  // namespace

// items_ becomes a permutation of the box indices, and each leaf owns a contiguous run of it.
// Clearing mapped_ makes the next partial Refit rebuild the parent links, which belong to the old
// tree. No boxes leave a tree with no nodes.
void Bvh::Build(std::span<const Aabb> boxes) {
  nodes_.clear();
  items_.resize(boxes.size());
  std::iota(items_.begin(), items_.end(), 0);
  mapped_ = false;
  if (boxes.empty()) return;
  centers_.resize(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) centers_[i] = boxes[i].Center();
  nodes_.reserve(boxes.size() * 2 / kLeafSize + 1);
  BuildRange(boxes, 0, static_cast<int>(boxes.size()), 0);
}

// Builds the upward links that a partial Refit walks: item to leaf, and node to parent. The root
// keeps parent -1, which ends the walk. marks_ only grows; stamps left from an earlier tree do no
// harm because each walk uses a new stamp.
void Bvh::MapTree() {
  mapped_ = true;
  parents_.assign(nodes_.size(), -1);
  leafOf_.assign(items_.size(), -1);
  for (size_t k = 0; k < nodes_.size(); ++k) {
    const Node& n = nodes_[k];
    if (n.count > 0) {
      for (int i = 0; i < n.count; ++i)
        leafOf_[static_cast<size_t>(items_[static_cast<size_t>(n.first + i)])] = static_cast<int32_t>(k);
    } else {
      parents_[k + 1] = static_cast<int32_t>(k);
      parents_[static_cast<size_t>(n.first)] = static_cast<int32_t>(k);
    }
  }
  if (marks_.size() < nodes_.size()) marks_.resize(nodes_.size(), 0);
}

// Builds the subtree for items_[begin, end) and returns its node index. Nodes are reached by index
// throughout, since the recursive calls push to nodes_ and may move its storage.
int Bvh::BuildRange(std::span<const Aabb> boxes, int begin, int end, int depth) {
  const std::vector<Vector3>& centers = centers_;
  int index = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  Aabb box, cbox;
  for (int i = begin; i < end; ++i) {
    box.Grow(boxes[static_cast<size_t>(items_[static_cast<size_t>(i)])]);
    cbox.Grow(centers[static_cast<size_t>(items_[static_cast<size_t>(i)])]);
  }
  nodes_[static_cast<size_t>(index)].box = box;
  Vector3 extent = cbox.hi - cbox.lo;
  // Items whose centres coincide cannot be told apart by a cut, so they share one leaf even beyond
  // kLeafSize. This also keeps span above zero for the division in binOf.
  if (end - begin <= kLeafSize || extent.SqrMagnitude() == 0.0f) {
    nodes_[static_cast<size_t>(index)].first = begin;
    nodes_[static_cast<size_t>(index)].count = end - begin;
    return index;
  }
  int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  float lo = axis == 0 ? cbox.lo.x : (axis == 1 ? cbox.lo.y : cbox.lo.z);
  float span = axis == 0 ? extent.x : (axis == 1 ? extent.y : extent.z);
  auto key = [&](int32_t item) {
    const Vector3& c = centers[static_cast<size_t>(item)];
    return axis == 0 ? c.x : (axis == 1 ? c.y : c.z);
  };
  // Binned surface-area split: the cut between bins that minimises area × count on both sides.
  constexpr int kBins = 12;
  auto binOf = [&](int32_t item) {
    // With lo 0 and span 6, a centre at 3 falls in bin 6; the one at 6 would give 12 and is held
    // to bin 11.
    return std::min(kBins - 1, static_cast<int>((key(item) - lo) / span * static_cast<float>(kBins)));
  };
  Aabb binBox[kBins];
  int binCount[kBins] = {};
  for (int i = begin; i < end; ++i) {
    int32_t item = items_[static_cast<size_t>(i)];
    int b = binOf(item);
    binBox[b].Grow(boxes[static_cast<size_t>(item)]);
    ++binCount[b];
  }
  // Half the surface area; the missing factor of 2 is the same for all cuts and does not change
  // which is cheapest.
  auto area = [](const Aabb& b) {
    Vector3 e = b.hi - b.lo;
    return e.x * e.y + e.y * e.z + e.z * e.x;
  };
  float rightArea[kBins] = {};
  int rightCount[kBins] = {};
  Aabb acc;
  int count = 0;
  // Sweeping from the right stores, for each cut b, the box area and item count of bins b to 11,
  // so the left sweep below can price a cut in one step.
  for (int b = kBins - 1; b > 0; --b) {
    acc.Grow(binBox[b]);
    count += binCount[b];
    rightArea[b] = count ? area(acc) : 0.0f;
    rightCount[b] = count;
  }
  acc = Aabb{};
  count = 0;
  float bestCost = Mathf::Infinity;
  int bestCut = -1;
  for (int b = 1; b < kBins; ++b) {
    acc.Grow(binBox[b - 1]);
    count += binCount[b - 1];
    // A cut with an empty side would pass the whole range to one child and make no progress.
    if (count == 0 || rightCount[b] == 0) continue;
    float cost = area(acc) * static_cast<float>(count) + rightArea[b] * static_cast<float>(rightCount[b]);
    if (cost < bestCost) {
      bestCost = cost;
      bestCut = b;
    }
  }
  int mid;
  // Cuts chosen by cost can be lopsided, so from kBalancedBelow on the range is halved by count
  // instead, which limits how much deeper the tree can grow. The same branch serves when no cut
  // was chosen.
  if (bestCut > 0 && depth < kBalancedBelow) {
    // A stable partition keeps the tree independent of the sort's internals: the items left of
    // the cut keep their order in place, the others go to the spill and follow in theirs.
    spill_.clear();
    mid = begin;
    for (int i = begin; i < end; ++i) {
      const int32_t item = items_[static_cast<size_t>(i)];
      if (binOf(item) < bestCut)
        items_[static_cast<size_t>(mid++)] = item;
      else
        spill_.push_back(item);
    }
    std::copy(spill_.begin(), spill_.end(), items_.begin() + mid);
  } else {
    mid = (begin + end) / 2;
    // Breaking ties by item number gives a strict order, so which items land on each side does not
    // depend on how the library selects.
    std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end, [&](int32_t l, int32_t r) {
      float cl = key(l), cr = key(r);
      return cl < cr || (cl == cr && l < r);
    });
  }
  // The left half must be built first: its root then lands at index + 1, where MapTree and
  // RefitNode expect it. Only the right child's index is stored.
  BuildRange(boxes, begin, mid, depth + 1);
  int right = BuildRange(boxes, mid, end, depth + 1);
  nodes_[static_cast<size_t>(index)].first = right;
  nodes_[static_cast<size_t>(index)].count = 0;
  return index;
}

// Recomputes one box from its items or its two children. The children's boxes must already be
// current, so callers go from high indices to low.
inline void Bvh::RefitNode(std::span<const Aabb> boxes, size_t k) {
  Node& n = nodes_[k];
  Aabb box;
  if (n.count > 0) {
    for (int i = 0; i < n.count; ++i) box.Grow(boxes[static_cast<size_t>(items_[static_cast<size_t>(n.first + i)])]);
  } else {
    box = nodes_[k + 1].box;
    box.Grow(nodes_[static_cast<size_t>(n.first)].box);
  }
  n.box = box;
}

void Bvh::Refit(std::span<const Aabb> boxes) {
  // Children always follow their parent, so a backward pass sees children first.
  for (size_t k = nodes_.size(); k-- > 0;) RefitNode(boxes, k);
}

void Bvh::Refit(std::span<const Aabb> boxes, std::span<const int32_t> changed) {
  // Past an eighth of the items the walks up cost about what the whole pass does.
  if (changed.size() * 8 > items_.size()) {
    Refit(boxes);
    return;
  }
  if (!mapped_) MapTree();
  // A new stamp unmarks all nodes without clearing marks_. When the counter wraps to 0, old marks
  // could match again, so they are wiped and counting restarts at 1.
  if (++stamp_ == 0) {
    std::fill(marks_.begin(), marks_.end(), 0u);
    stamp_ = 1;
  }
  dirtyNodes_.clear();
  for (int32_t item : changed) {
    if (item < 0 || static_cast<size_t>(item) >= leafOf_.size()) {
      Refit(boxes);  // not an item of this tree: the whole pass is the safe answer
      return;
    }
    // A marked node has its whole path to the root marked already.
    for (int32_t k = leafOf_[static_cast<size_t>(item)]; k >= 0 && marks_[static_cast<size_t>(k)] != stamp_;
         k = parents_[static_cast<size_t>(k)]) {
      marks_[static_cast<size_t>(k)] = stamp_;
      dirtyNodes_.push_back(k);
    }
  }
  // Children follow their parent: from the highest index down, a node's children are done first.
  std::sort(dirtyNodes_.begin(), dirtyNodes_.end(), std::greater<int32_t>());
  for (int32_t k : dirtyNodes_) RefitNode(boxes, static_cast<size_t>(k));
}

// Half size of the world-aligned box around this one: each scaled axis adds the absolute value of
// its share along x, y and z. A box with halves 1 and 1 turned 45 degrees about z reaches 0.707 +
// 0.707, about 1.414, along x.
Vector3 Obb::Extent() const {
  Vector3 ax = axes[0] * half.x, ay = axes[1] * half.y, az = axes[2] * half.z;
  return {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
          std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
}

Aabb Obb::Box() const {
  const Vector3 e = Extent();
  return {center - e, center + e};
}

// Bits 0, 1 and 2 of the index choose the positive side of x, y and z, so corner 5 is (+x, -y,
// +z). The edge table in SegmentObb relies on this numbering.
void Obb::Corners(Vector3 out[8]) const {
  for (int i = 0; i < 8; ++i)
    out[i] = ToWorld({(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
}

Aabb Capsule::Box() const {
  Vector3 r(radius, radius, radius);
  return {MinOf(a, b) - r, MaxOf(a, b) + r};
}

// Clips the ray against the three pairs of faces in the box's frame; t0 is the latest entry and t1
// the earliest exit. From x = -5 along +x at halves of 1, the x pair gives 4 and 6, so t is 4 and
// the normal is -x.
bool RayObb(Vector3 origin, Vector3 dir, float maxDist, const Obb& box, float& t, Vector3& normal) {
  Vector3 lo = box.ToLocal(origin), ld = box.LocalDirection(dir);
  const float o[3] = {lo.x, lo.y, lo.z}, d[3] = {ld.x, ld.y, ld.z}, h[3] = {box.half.x, box.half.y, box.half.z};
  float t0 = Mathf::NegativeInfinity, t1 = Mathf::Infinity;
  int axis = -1;
  float sign = 0;
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to these faces never crosses them: it misses if it starts outside the pair,
    // and otherwise the pair sets no limit.
    if (std::fabs(d[a]) < 1e-12f) {
      if (o[a] < -h[a] || o[a] > h[a]) return false;
      continue;
    }
    float inv = 1.0f / d[a];
    float n = (-h[a] - o[a]) * inv, f = (h[a] - o[a]) * inv;
    float s = -1.0f;
    // Travelling toward the negative side, the ray enters through the positive face, so the
    // normal's sign flips along with the order.
    if (n > f) {
      std::swap(n, f);
      s = 1.0f;
    }
    if (n > t0) {
      t0 = n;
      axis = a;
      sign = s;
    }
    t1 = std::min(t1, f);
    if (t0 > t1) return false;
  }
  // An origin inside (or on the surface, leaving) is no hit.
  if (axis < 0 || t0 < 0 || t0 > maxDist) return false;
  t = t0;
  normal = box.axes[axis] * sign;
  return true;
}

namespace {
// Entry into a sphere; false when it starts inside or misses.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float maxDist, float& t) {
  // Solves t² + 2bt + cc = 0, which holds for a unit d. From 3 units before a unit sphere, aimed
  // at its centre, b = -3, cc = 8 and disc = 1, so t = 2.
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d), cc = Vector3::Dot(m, m) - r * r;
  if (cc <= 0) return false;
  // Starting outside and heading away from the centre, the ray cannot enter.
  if (b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0 && t <= maxDist;
}
}  // namespace

bool RayCapsule(Vector3 origin, Vector3 dir, float maxDist, const Capsule& c, float& t, Vector3& normal) {
  if ((ClosestOnSegment(origin, c.a, c.b) - origin).SqrMagnitude() <= c.radius * c.radius) return false;
  float best = Mathf::Infinity;
  Vector3 axis = c.b - c.a;
  float len2 = axis.SqrMagnitude();
  if (len2 > 1e-12f) {
    // The side: solve |(m + t d) x axis|² = r² |axis|² for the cylinder, keep hits between the caps.
    Vector3 m = origin - c.a;
    float md = Vector3::Dot(m, axis), dd = Vector3::Dot(dir, axis);
    // Coefficients of a t² + 2b t + k = 0, all scaled by len2 so that the axis needs no
    // normalising.
    float a = len2 - dd * dd, b = len2 * Vector3::Dot(m, dir) - md * dd,
          k = len2 * (Vector3::Dot(m, m) - c.radius * c.radius) - md * md;
    // a approaches zero when the ray runs along the axis; then only the end spheres can be entered
    // first.
    if (std::fabs(a) > 1e-12f) {
      float disc = b * b - a * k;
      if (disc >= 0) {
        float tc = (-b - std::sqrt(disc)) / a;
        // s is the hit's position along the axis scaled by len2, so 0 to len2 means between a and
        // b.
        float s = md + tc * dd;
        if (tc >= 0 && s >= 0 && s <= len2) best = tc;
      }
    }
  }
  float ts;
  // The end spheres are tested whole. An entry into a part buried in the cylinder cannot win,
  // because the ray crossed the capsule's outer surface earlier.
  if (RaySphere(origin, dir, c.a, c.radius, maxDist, ts) && ts < best) best = ts;
  if (RaySphere(origin, dir, c.b, c.radius, maxDist, ts) && ts < best) best = ts;
  if (!(best <= maxDist)) return false;
  t = best;
  Vector3 p = origin + dir * t;
  // Pointing away from the nearest axis point gives the right normal on both the side and the
  // round ends.
  normal = (p - ClosestOnSegment(p, c.a, c.b)).Normalized();
  return true;
}

// One-sided test that solves for the hit's weights u and v on b and c together with its distance.
// For a (0,0,0), b (1,0,0), c (0,1,0) and a ray from (0.25, 0.25, 2) along -z: det = 1, u = v =
// 0.25 and t = 2.
bool RayTriangle(Vector3 origin, Vector3 dir, float maxDist, const Triangle& tri, float& t) {
  Vector3 e1 = tri.b - tri.a, e2 = tri.c - tri.a;
  Vector3 p = Vector3::Cross(dir, e2);
  float det = Vector3::Dot(e1, p);
  // det = -Dot(dir, Cross(e1, e2)): above zero for a front face met by the ray.
  if (!(det > 0)) return false;
  float inv = 1.0f / det;
  Vector3 s = origin - tri.a;
  float u = Vector3::Dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  Vector3 q = Vector3::Cross(s, e1);
  float v = Vector3::Dot(dir, q) * inv;
  if (v < 0 || u + v > 1) return false;
  float d = Vector3::Dot(e2, q) * inv;
  if (d < 0 || d > maxDist) return false;
  t = d;
  return true;
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // A segment of almost no length is treated as the point a, which avoids dividing by len2.
  if (len2 <= 1e-20f) return a;
  float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
  return a + ab * t;
}

// Finds the nearest pair as onP = p0 + d1 * s and onQ = q0 + d2 * t, with s and t held to 0..1.
// Segments shorter than the tolerance count as points and take their own branches.
void ClosestSegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& onP, Vector3& onQ) {
  Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= 1e-20f && e <= 1e-20f) {
    onP = p0;
    onQ = q0;
    return;
  }
  if (a <= 1e-20f) {
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= 1e-20f) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
      // Parallel segments have no single best s, so the start of the first is taken and t follows
      // from it.
      s = denom > 1e-20f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Holding t to an end moves the target point, so s must be solved again for that end. For
      // (0,0,0)-(10,0,0) and (4,1,0)-(4,5,0), s = 0.4 and t = -0.25; t becomes 0, s stays 0.4, and
      // the pair is (4,0,0) and (4,1,0).
      if (t < 0) {
        t = 0;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  onP = p0 + d1 * s;
  onQ = q0 + d2 * t;
}

// Decides which corner, edge or face region p lies in, using only dot products, and returns from
// the first that fits.
Vector3 ClosestOnTriangle(Vector3 p, const Triangle& tri) {
  Vector3 a = tri.a, b = tri.b, c = tri.c;
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // vc, vb and va are unscaled weights of c, b and a; one at or below zero puts p on or beyond the
  // edge opposite that corner.
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float sum = va + vb + vc;
  if (!(std::fabs(sum) > 1e-30f)) return a;  // degenerate
  float denom = 1.0f / sum;
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Clamps in the box's frame, so a point inside comes back as itself, up to rounding.
Vector3 ClosestOnObb(Vector3 p, const Obb& box) {
  Vector3 l = box.ToLocal(p);
  l = MaxOf(-box.half, MinOf(box.half, l));
  return box.ToWorld(l);
}

Vector3 ClosestOnCapsule(Vector3 p, const Capsule& c) {
  Vector3 s = ClosestOnSegment(p, c.a, c.b);
  Vector3 d = p - s;
  float len = d.Magnitude();
  // The capsule is solid: a point inside is its own nearest point. Past this test len is above the
  // radius, so the division below is not by zero.
  if (len <= c.radius) return p;
  return s + d * (c.radius / len);
}

// Gives the nearest pair between a segment and a solid box; when they meet, both outputs are the
// same shared point.
void SegmentObb(Vector3 a, Vector3 b, const Obb& box, Vector3& onSegment, Vector3& onBox) {
  // Worked in the box's frame, where it is axis-aligned around the origin.
  Obb local;
  local.center = Vector3::Zero();
  local.half = box.half;
  Vector3 la = box.ToLocal(a), lb = box.ToLocal(b);
  auto clamp = [&](Vector3 p) { return MaxOf(-box.half, MinOf(box.half, p)); };
  auto done = [&](Vector3 s, Vector3 q) {
    onSegment = box.ToWorld(s);
    onBox = box.ToWorld(q);
  };
  // Meeting: an end inside, or the segment crossing the box.
  for (Vector3 p : {la, lb}) {
    if ((clamp(p) - p).SqrMagnitude() == 0.0f) return done(p, p);
  }
  Vector3 dir = lb - la;
  float len = dir.Magnitude();
  float t;
  Vector3 n;
  // RayObb reports no hit from an inside start, which is why the ends were tested first. The
  // direction is made unit length, so t is a distance and t / len the fraction along the segment.
  if (len > 1e-12f && RayObb(la, dir / len, len, local, t, n)) {
    Vector3 p = la + dir * (t / len);
    return done(p, p);
  }
  // Apart: the nearest pair lies at an end of the segment or on an edge of the box.
  float best = Mathf::Infinity;
  Vector3 bs, bq;
  for (Vector3 p : {la, lb}) {
    Vector3 q = clamp(p);
    float d = (q - p).SqrMagnitude();
    if (d < best) {
      best = d;
      bs = p;
      bq = q;
    }
  }
  Vector3 corners[8];
  local.Corners(corners);
  // Each pair differs in one bit of the corner index: four edges along x, then four along y, then
  // four along z.
  static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                        {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : kEdges) {
    Vector3 p, q;
    ClosestSegmentSegment(la, lb, corners[e[0]], corners[e[1]], p, q);
    float d = (q - p).SqrMagnitude();
    if (d < best) {
      best = d;
      bs = p;
      bq = q;
    }
  }
  done(bs, bq);
}

void SegmentTriangle(Vector3 a, Vector3 b, const Triangle& tri, Vector3& onSegment, Vector3& onTriangle) {
  // Crossing the triangle's plane inside it.
  Vector3 n = Vector3::Cross(tri.b - tri.a, tri.c - tri.a);
  // n is not unit length; only the signs of da and db and their ratio matter. With da = 3 and db =
  // -1 the crossing is 3 / 4 of the way from a to b.
  float da = Vector3::Dot(a - tri.a, n), db = Vector3::Dot(b - tri.a, n);
  if ((da <= 0 && db >= 0) || (da >= 0 && db <= 0)) {
    // Equal values here mean both are zero, so the segment lies in the plane and the edge tests
    // below find any meeting.
    if (da != db) {
      Vector3 p = a + (b - a) * (da / (da - db));
      // The crossing is inside the triangle if its nearest point there is itself, within a small
      // tolerance for rounding.
      if ((ClosestOnTriangle(p, tri) - p).SqrMagnitude() <= 1e-12f) {
        onSegment = onTriangle = p;
        return;
      }
    }
  }
  float best = Mathf::Infinity;
  for (Vector3 p : {a, b}) {
    Vector3 q = ClosestOnTriangle(p, tri);
    float d = (q - p).SqrMagnitude();
    if (d < best) {
      best = d;
      onSegment = p;
      onTriangle = q;
    }
  }
  const Vector3 v[3] = {tri.a, tri.b, tri.c};
  for (int i = 0; i < 3; ++i) {
    Vector3 p, q;
    ClosestSegmentSegment(a, b, v[i], v[(i + 1) % 3], p, q);
    float d = (q - p).SqrMagnitude();
    if (d < best) {
      best = d;
      onSegment = p;
      onTriangle = q;
    }
  }
}

namespace {
// Compares the ranges both point sets cover along the axis. Touching counts as overlap: 0..1 and
// 1..2 are not separated, 0..1 and 1.5..2 are.
bool SeparatedOn(Vector3 axis, std::span<const Vector3> x, std::span<const Vector3> y) {
  // Parallel edges have a cross product near zero, which gives no usable direction and so proves
  // no gap.
  if (axis.SqrMagnitude() < 1e-12f) return false;
  float xlo = Mathf::Infinity, xhi = Mathf::NegativeInfinity, ylo = Mathf::Infinity, yhi = Mathf::NegativeInfinity;
  for (Vector3 p : x) {
    float d = Vector3::Dot(p, axis);
    xlo = std::min(xlo, d);
    xhi = std::max(xhi, d);
  }
  for (Vector3 p : y) {
    float d = Vector3::Dot(p, axis);
    ylo = std::min(ylo, d);
    yhi = std::max(yhi, d);
  }
  return xhi < ylo || yhi < xlo;
}

// Convex shapes are apart exactly when some face normal or cross product of two edges separates
// them. That makes up to 15 axes for two boxes and 13 for a box and a triangle; the first gap
// found ends the search.
bool Separated(std::span<const Vector3> x, std::span<const Vector3> xAxes, std::span<const Vector3> xEdges,
               std::span<const Vector3> y, std::span<const Vector3> yAxes, std::span<const Vector3> yEdges) {
  for (Vector3 a : xAxes)
    if (SeparatedOn(a, x, y)) return true;
  for (Vector3 a : yAxes)
    if (SeparatedOn(a, x, y)) return true;
  for (Vector3 e : xEdges)
    for (Vector3 f : yEdges)
      if (SeparatedOn(Vector3::Cross(e, f), x, y)) return true;
  return false;
}
}  // namespace

bool ObbObb(const Obb& x, const Obb& y) {
  Vector3 cx[8], cy[8];
  x.Corners(cx);
  y.Corners(cy);
  // A box's edges run along its face normals, so its axes serve as both lists.
  return !Separated(cx, x.axes, x.axes, cy, y.axes, y.axes);
}

bool ObbTriangle(const Obb& box, const Triangle& tri) {
  Vector3 cb[8];
  box.Corners(cb);
  Vector3 ct[3] = {tri.a, tri.b, tri.c};
  Vector3 edges[3] = {tri.b - tri.a, tri.c - tri.b, tri.a - tri.c};
  // Only the direction matters, not its sign, so either side of the triangle can overlap, unlike
  // in RayTriangle.
  Vector3 normal[1] = {Vector3::Cross(edges[0], edges[1])};
  return !Separated(cb, box.axes, box.axes, ct, normal, edges);
}

}  // namespace physics_detail
