/*
 * Answers ray, sphere sweep and overlap queries against the physics world. These share one path:
 * refuse unusable input, Sync the world, walk the candidates near the ray or box, filter them by
 * layer and trigger setting, then run the exact shape test. Work in progress holds plain pointers
 * to world entries; owning references are made only for results handed back. Ties in distance go
 * to the lower collider id, so results do not depend on the order in which candidates are visited.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/detail/PhysicsWorld.h"

using physics_detail::Entry;
using physics_detail::PhysicsWorld;
using physics_detail::RayPre;
using physics_detail::World;

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A usable unit direction, or false.
bool UnitDirection(Vector3 d, Vector3& out) {
  if (!Finite(d)) return false;
  float len = d.Magnitude();
  // A finite vector can still have a length too large for a float, so the length is tested as
  // well. Dividing by it makes hit distances world units, whatever the length of the caller's
  // direction.
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  out = d / len;
  return true;
}

bool ValidDistance(float d) { return d >= 0; }  // NaN fails; +infinity is allowed

// An explicit Collide wins over the world's setting, which is read for UseGlobal alone; any other
// value leaves triggers out.
bool HitsTriggers(const PhysicsWorld& w, QueryTriggerInteraction qti) {
  return qti == QueryTriggerInteraction::Collide || (qti == QueryTriggerInteraction::UseGlobal && w.hitTriggers);
}

bool Accepts(const Entry& e, int mask, bool triggers) {
  // The cast makes the shift fill with zeros, so a mask using bit 31 works too; a mask of -1
  // accepts all 32 layers.
  return ((static_cast<unsigned>(mask) >> e.object->Layer()) & 1u) && (triggers || !e.collider->IsTrigger());
}

Ref<Collider> RefOf(const Entry& e) {
  // shared_from_this needs the collider to be owned by a shared_ptr already.
  return Ref<Collider>(std::static_pointer_cast<Collider>(e.collider->shared_from_this()));
}

// Resets results[from..]. Callers keep one long buffer for every query, so most of its tail is
// already empty: it is read eight slots at a time and only slots that still refer to something
// are reset.
void ClearTail(std::span<Ref<Collider>> results, size_t from) {
  constexpr size_t kChunk = 8;
  size_t i = from;
  // With 20 slots and from = 3, the blocks start at 3 and 11, and slot 19 is left to the loop at
  // the end.
  for (; i + kChunk <= results.size(); i += kChunk) {
    auto at = [&](size_t k) { return reinterpret_cast<uintptr_t>(results[i + k].Address()); };
    // Independent pairs, so the loads do not wait on one another.
    if (((at(0) | at(1)) | (at(2) | at(3))) == 0 && ((at(4) | at(5)) | (at(6) | at(7))) == 0) continue;
    for (size_t k = 0; k < kChunk; ++k)
      if (results[i + k].Address()) results[i + k].Reset();
  }
  for (; i < results.size(); ++i)
    if (results[i].Address()) results[i].Reset();
}

// A hit while the query is still running. The entry is borrowed from the world, so it must be
// turned into a RaycastHit before the world changes.
struct RawHit {
  const Entry* entry;
  float t;
  Vector3 normal;
};

// Orders by distance, then by id, so shapes hit at the same distance come out in a fixed order.
bool Before(const RawHit& x, const RawHit& y) { return x.t < y.t || (x.t == y.t && x.entry->id < y.entry->id); }

RaycastHit ToHit(const RawHit& h, Vector3 origin, Vector3 dir) {
  RaycastHit hit;
  hit.point = origin + dir * h.t;
  hit.normal = h.normal;
  hit.distance = h.t;
  hit.collider = RefOf(*h.entry);
  return hit;
}

// Finds the closest accepted hit. On success out is filled and dir holds the unit direction that
// ToHit needs; on false, out must not be read.
bool Nearest(Vector3 origin, Vector3 direction, float maxDistance, int mask, QueryTriggerInteraction qti, RawHit& out,
             Vector3& dir) {
  if (!Finite(origin) || !UnitDirection(direction, dir) || !ValidDistance(maxDistance)) return false;
  PhysicsWorld& w = World();
  // Must come before the candidate walk, or recent transform and shape changes would be missed.
  w.Sync();
  bool triggers = HitsTriggers(w, qti);
  RayPre r(origin, dir);
  float tMax = maxDistance;
  bool found = false;
  w.RayCandidates(r, tMax, 0.0f, [&](const Entry& e, float& limit) {
    if (!Accepts(e, mask, triggers)) return;
    float t;
    Vector3 n;
    if (!physics_detail::RayShape(e.shape, origin, dir, limit, t, n)) return;
    RawHit h{&e, t, n};
    // The found test comes first because out is not set until the first hit. Lowering limit
    // shortens the ray for the candidates still to come, while Before settles equal distances by
    // id.
    if (!found || Before(h, out)) {
      out = h;
      found = true;
      limit = t;
    }
  });
  return found;
}

std::vector<RawHit> AllHits(Vector3 origin, Vector3 dir, float maxDistance, int mask, QueryTriggerInteraction qti) {
  std::vector<RawHit> hits;
  PhysicsWorld& w = World();
  w.Sync();
  bool triggers = HitsTriggers(w, qti);
  RayPre r(origin, dir);
  float tMax = maxDistance;
  // Here limit is left alone, because a near hit must not hide those behind it; the sort
  // afterwards puts them in order.
  w.RayCandidates(r, tMax, 0.0f, [&](const Entry& e, float& limit) {
    if (!Accepts(e, mask, triggers)) return;
    float t;
    Vector3 n;
    if (physics_detail::RayShape(e.shape, origin, dir, limit, t, n)) hits.push_back({&e, t, n});
  });
  std::sort(hits.begin(), hits.end(), Before);
  return hits;
}

// Colliders within `radius` of the segment, in ascending id, into `found` (emptied first).
void Touching(Vector3 a, Vector3 b, float radius, int mask, QueryTriggerInteraction qti, bool firstOnly,
              std::vector<const Entry*>& found) {
  found.clear();
  // Unusable input leaves the list empty, which callers read as nothing touched.
  if (!Finite(a) || !Finite(b) || !(radius >= 0) || !std::isfinite(radius)) return;
  PhysicsWorld& w = World();
  w.Sync();
  bool triggers = HitsTriggers(w, qti);
  physics_detail::Aabb box;
  box.Grow(a);
  box.Grow(b);
  // The box around both ends is widened by the radius: ends (0, 0, 0) and (0, 2, 0) with radius
  // 0.5 give (-0.5, -0.5, -0.5) to (0.5, 2.5, 0.5).
  box.lo -= Vector3(radius, radius, radius);
  box.hi += Vector3(radius, radius, radius);
  w.BoxCandidates(box, [&](const Entry& e) {
    // This does not end the walk but skips the exact tests once one hit is known. That hit is the
    // first one visited, not necessarily the lowest id, so firstOnly suits yes-or-no questions.
    if (firstOnly && !found.empty()) return;
    if (!Accepts(e, mask, triggers)) return;
    Vector3 p, q;
    // A gap of exactly 0 counts, so shapes that just touch are reported.
    if (physics_detail::SegmentGap(e.shape, a, b, radius, 0, p, q) <= 0) found.push_back(&e);
  });
  std::sort(found.begin(), found.end(), [](const Entry* x, const Entry* y) { return x->id < y->id; });
}

std::vector<const Entry*> Touching(Vector3 a, Vector3 b, float radius, int mask, QueryTriggerInteraction qti,
                                   bool firstOnly) {
  std::vector<const Entry*> found;
  Touching(a, b, radius, mask, qti, firstOnly, found);
  return found;
}
}  // namespace

Ref<::Rigidbody> RaycastHit::Rigidbody() const { return collider ? collider->AttachedRigidbody() : Ref<::Rigidbody>(); }

bool Physics::QueriesHitTriggers() { return World().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { World().hitTriggers = hit; }
Vector3 Physics::Gravity() { return World().gravity; }
void Physics::SetGravity(Vector3 g) {
  // A non-finite vector is ignored without an error, and the earlier gravity stays.
  if (Finite(g)) World().gravity = g;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction qti) {
  RawHit h;
  Vector3 dir;
  return Nearest(origin, direction, maxDistance, layerMask, qti, h, dir);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction qti) {
  RawHit h;
  Vector3 dir;
  if (!Nearest(origin, direction, maxDistance, layerMask, qti, h, dir)) {
    // A miss clears the caller's hit, so no collider from an earlier call stays referenced.
    hit = RaycastHit{};
    return false;
  }
  hit = ToHit(h, origin, dir);
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction qti) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, qti);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction qti) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, qti);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction qti) {
  std::vector<RaycastHit> out;
  Vector3 dir;
  if (!Finite(origin) || !UnitDirection(direction, dir) || !ValidDistance(maxDistance)) return out;
  for (const RawHit& h : AllHits(origin, dir, maxDistance, layerMask, qti)) out.push_back(ToHit(h, origin, dir));
  return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction qti) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, qti);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction qti) {
  Vector3 dir;
  int count = 0;
  if (!results.empty() && Finite(ray.origin) && UnitDirection(ray.direction, dir) && ValidDistance(maxDistance)) {
    for (const RawHit& h : AllHits(ray.origin, dir, maxDistance, layerMask, qti)) {
      // AllHits is sorted, so a full buffer holds the nearest hits: five hits and two slots store
      // the closest two and return 2.
      if (count == static_cast<int>(results.size())) break;
      results[static_cast<size_t>(count++)] = ToHit(h, ray.origin, dir);
    }
  }
  // Slots past the count are blanked, so a reused buffer neither shows old hits nor keeps their
  // colliders alive.
  for (size_t i = static_cast<size_t>(count); i < results.size(); ++i) {
    RaycastHit& slot = results[i];
    slot.point = slot.normal = Vector3();
    slot.distance = 0;
    if (slot.collider.Address()) slot.collider.Reset();
  }
  return count;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction qti) {
  // Cleared before the checks, so each path that returns false leaves an empty hit.
  hit = RaycastHit{};
  Vector3 dir;
  if (!Finite(origin) || !UnitDirection(direction, dir) || !ValidDistance(maxDistance) || !(radius >= 0) ||
      !std::isfinite(radius))
    return false;
  PhysicsWorld& w = World();
  w.Sync();
  bool triggers = HitsTriggers(w, qti);
  RayPre r(origin, dir);
  float tMax = maxDistance;
  const Entry* best = nullptr;
  Vector3 bestPoint, bestNormal;
  // The radius is passed on so that shapes beside the ray, but within reach of the sphere, are
  // visited too.
  w.RayCandidates(r, tMax, radius, [&](const Entry& e, float& limit) {
    if (!Accepts(e, layerMask, triggers)) return;
    float t;
    Vector3 point, normal;
    // No sweep needs to go past the far side of the shape's box.
    const physics_detail::Aabb& box = e.shape.aabb;
    // Also makes an infinite maxDistance finite. For a cube of side 2 centred 10 away and radius
    // 0.5, the reach is 10 + 1.73 + 0.5, about 12.23.
    float reach = std::min(limit, (box.Center() - origin).Magnitude() + (box.hi - box.lo).Magnitude() * 0.5f + radius);
    // The origin is given for both segment ends, so the swept capsule is a sphere.
    if (!physics_detail::SweepShape(e.shape, origin, origin, radius, dir, reach, 0.0f, t, point, normal)) return;
    // Equal distances go to the lower id. On the first hit there is no best to compare with, so it
    // is taken as it is.
    if (!best || t < limit || (t == limit && e.id < best->id)) {
      best = &e;
      limit = t;
      bestPoint = point;
      bestNormal = normal;
    }
  });
  if (!best) return false;
  hit.point = bestPoint;
  hit.normal = bestNormal;
  // The callback's limit is tMax itself, so after the walk it holds the distance of the best hit.
  hit.distance = tMax;
  hit.collider = RefOf(*best);
  return true;
}

bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask, QueryTriggerInteraction qti) {
  return !Touching(start, end, radius, layerMask, qti, true).empty();
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction qti) {
  return !Touching(position, position, radius, layerMask, qti, true).empty();
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction qti) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, qti);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction qti) {
  // Needed here as well, because the early returns below do not reach Raycast, which would clear
  // it.
  hit = RaycastHit{};
  if (!Finite(start) || !Finite(end)) return false;
  Vector3 d = end - start;
  float len = d.Magnitude();
  if (!(len > 1e-12f)) return false;
  // The raw difference can be passed because Raycast normalises it; len keeps the ray from going
  // past end. From (0, 0, 0) to (0, 0, 5) it reaches 5.
  return Raycast(start, d, hit, len, layerMask, qti);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                  QueryTriggerInteraction qti) {
  std::vector<Ref<Collider>> out;
  for (const Entry* e : Touching(position, position, radius, layerMask, qti, false)) out.push_back(RefOf(*e));
  return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Ref<Collider>> results, int layerMask,
                                   QueryTriggerInteraction qti) {
  int count = 0;
  if (!results.empty()) {
    // The buffered form is the one called per blast, so its candidate list is kept between calls.
    thread_local std::vector<const Entry*> found;
    // Touching empties the list before it does anything else, so entry pointers left from an
    // earlier call are never read.
    Touching(position, position, radius, layerMask, qti, false, found);
    for (const Entry* e : found) {
      // The list is in ascending id, so a buffer that is too small keeps the lowest ids, not the
      // nearest colliders.
      if (count == static_cast<int>(results.size())) break;
      results[static_cast<size_t>(count++)] = RefOf(*e);
    }
  }
  ClearTail(results, static_cast<size_t>(count));
  return count;
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider& collider, Vector3 position, Quaternion rotation) {
  physics_detail::WorldShape shape;
  // Position and rotation come from the caller, but the scale is still the collider's own. The
  // shape is built on the spot, so the collider need not be in the world and no Sync is needed.
  collider.BuildShape(physics_detail::Pose{position, rotation.Normalized(), collider.GetTransform()->LossyScale()},
                      shape);
  return physics_detail::ClosestOnShape(shape, point);
}

// The ray, sweep and overlap queries above do this themselves; this runs the same step without a
// query.
void Physics::SyncTransforms() { World().Sync(); }
