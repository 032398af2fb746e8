#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <typeinfo>

#include "engine/core/detail/EngineState.h"
#include "engine/physics/Rigidbody.h"

namespace physics_detail {

std::shared_ptr<const MeshShape> PlaceMesh(const Mesh& mesh, const Pose& pose) {
  auto out = std::make_shared<MeshShape>();
  Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
  bool mirrored = m.Determinant() < 0;
  std::vector<Vector3> world(mesh.vertices.size());
  for (size_t i = 0; i < world.size(); ++i) world[i] = m.MultiplyPoint3x4(mesh.vertices[i]);
  int count = mesh.TriangleCount();
  out->triangles.reserve(static_cast<size_t>(count));
  std::vector<Aabb> boxes;
  boxes.reserve(static_cast<size_t>(count));
  for (int t = 0; t < count; ++t) {
    const int* idx = &mesh.triangles[static_cast<size_t>(t) * 3];
    Triangle tri{world[static_cast<size_t>(idx[0])], world[static_cast<size_t>(idx[1])],
                 world[static_cast<size_t>(idx[2])]};
    if (mirrored) std::swap(tri.b, tri.c);
    out->triangles.push_back(tri);
    out->normals.push_back(Vector3::Cross(tri.b - tri.a, tri.c - tri.a).Normalized());
    Aabb box;
    box.Grow(tri.a);
    box.Grow(tri.b);
    box.Grow(tri.c);
    boxes.push_back(box);
  }
  out->bvh.Build(boxes);
  return out;
}

void FinishShape(WorldShape& s) {
  switch (s.kind) {
    case WorldShape::Kind::Box:
      s.aabb = s.box.Box();
      break;
    case WorldShape::Kind::Capsule:
      s.aabb = s.capsule.Box();
      break;
    case WorldShape::Kind::Mesh:
      s.aabb = Aabb{};
      for (const Triangle& t : s.mesh->triangles) {
        s.aabb.Grow(t.a);
        s.aabb.Grow(t.b);
        s.aabb.Grow(t.c);
      }
      if (s.mesh->triangles.empty()) s.aabb = Aabb{Vector3::Zero(), Vector3::Zero()};
      break;
  }
}

bool RayShape(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDist, float& t, Vector3& normal) {
  switch (s.kind) {
    case WorldShape::Kind::Box:
      return RayObb(origin, dir, maxDist, s.box, t, normal);
    case WorldShape::Kind::Capsule:
      return RayCapsule(origin, dir, maxDist, s.capsule, t, normal);
    case WorldShape::Kind::Mesh: {
      if (s.field) return RayField(*s.field, origin, dir, maxDist, t, normal);
      const MeshShape& m = *s.mesh;
      RayPre r(origin, dir);
      float best = maxDist;
      int hit = -1;
      m.bvh.Ray(r, best, [&](int tri, float& tMax) {
        float d;
        // Ties go to the lower triangle number, whatever order the tree visits them in.
        if (RayTriangle(origin, dir, tMax, m.triangles[static_cast<size_t>(tri)], d) &&
            (d < tMax || hit < 0 || tri < hit)) {
          tMax = d;
          hit = tri;
        }
      });
      if (hit < 0) return false;
      t = best;
      normal = m.normals[static_cast<size_t>(hit)];
      return true;
    }
  }
  return false;
}

bool RayField(const FieldShape& f, Vector3 origin, Vector3 dir, float maxDist, float& t, Vector3& normal) {
  const Heightfield& g = *f.grid;
  // Into the grid's own frame; the ray parameter stays the world distance.
  Quaternion inv(-f.rotation.x, -f.rotation.y, -f.rotation.z, f.rotation.w);  // unit: the inverse
  Vector3 is(1.0f / f.scale.x, 1.0f / f.scale.y, 1.0f / f.scale.z);
  Vector3 o = Vector3::Scale(is, Rotate(inv, origin - f.position)) - g.origin, d = Vector3::Scale(is, Rotate(inv, dir));
  float size = g.cellSize;
  // Clip to the grid's box (heights relative to its origin).
  Aabb box{{0, f.lowest, 0},
           {size * static_cast<float>(g.countX - 1), f.highest, size * static_cast<float>(g.countZ - 1)}};
  RayPre local(o, d);
  float t0 = RayAabb(local, box, maxDist);
  if (t0 < 0) return false;
  float t1 = maxDist;
  for (int a = 0; a < 3; ++a) {
    float da = a == 0 ? d.x : (a == 1 ? d.y : d.z), oa = a == 0 ? o.x : (a == 1 ? o.y : o.z);
    float lo = a == 0 ? box.lo.x : (a == 1 ? box.lo.y : box.lo.z),
          hi = a == 0 ? box.hi.x : (a == 1 ? box.hi.y : box.hi.z);
    if (da > 0) t1 = std::min(t1, (hi - oa) / da);
    if (da < 0) t1 = std::min(t1, (lo - oa) / da);
  }
  float gu = o.x / size, gv = o.z / size, du = d.x / size, dv = d.z / size;
  int cx = std::clamp(static_cast<int>(std::floor(gu + du * t0)), 0, g.countX - 2);
  int cz = std::clamp(static_cast<int>(std::floor(gv + dv * t0)), 0, g.countZ - 2);
  int sx = du > 0 ? 1 : -1, sz = dv > 0 ? 1 : -1;
  float nextX = du != 0 ? (static_cast<float>(cx + (du > 0 ? 1 : 0)) - gu) / du : Mathf::Infinity;
  float nextZ = dv != 0 ? (static_cast<float>(cz + (dv > 0 ? 1 : 0)) - gv) / dv : Mathf::Infinity;
  float stepX = du != 0 ? std::fabs(1.0f / du) : Mathf::Infinity,
        stepZ = dv != 0 ? std::fabs(1.0f / dv) : Mathf::Infinity;
  float enter = t0;
  auto at = [&](int x, int z) {
    return Vector3(static_cast<float>(x) * size, g.HeightAt(x, z), static_cast<float>(z) * size);
  };
  while (enter <= t1) {
    float leave = std::min(std::min(nextX, nextZ), t1);
    float ya = o.y + d.y * enter, yb = o.y + d.y * leave;
    float h00 = g.HeightAt(cx, cz), h10 = g.HeightAt(cx + 1, cz), h01 = g.HeightAt(cx, cz + 1),
          h11 = g.HeightAt(cx + 1, cz + 1);
    float top = std::max(std::max(h00, h10), std::max(h01, h11));
    float bottom = std::min(std::min(h00, h10), std::min(h01, h11));
    if (std::min(ya, yb) <= top && std::max(ya, yb) >= bottom) {
      Triangle tris[2] = {{at(cx, cz), at(cx, cz + 1), at(cx + 1, cz + 1)},
                          {at(cx, cz), at(cx + 1, cz + 1), at(cx + 1, cz)}};
      float best = Mathf::Infinity;
      bool found = false;
      Vector3 n;
      // In the grid's frame the faces point up even under a mirroring pose.
      for (const Triangle& tri : tris) {
        float th;
        if (RayTriangle(o, d, maxDist, tri, th) && (!found || th < best)) {
          found = true;
          best = th;
          n = Vector3::Cross(tri.b - tri.a, tri.c - tri.a);
        }
      }
      if (found) {
        t = best;
        normal = Rotate(f.rotation, Vector3::Scale(is, n)).Normalized();
        return true;
      }
    }
    if (nextX < nextZ) {
      cx += sx;
      enter = nextX;
      nextX += stepX;
      if (cx < 0 || cx > g.countX - 2) break;
    } else {
      cz += sz;
      enter = nextZ;
      nextZ += stepZ;
      if (cz < 0 || cz > g.countZ - 2) break;
    }
    if (nextX == Mathf::Infinity && nextZ == Mathf::Infinity) break;  // a vertical ray has one cell
  }
  return false;
}

Vector3 ClosestOnShape(const WorldShape& s, Vector3 p) {
  switch (s.kind) {
    case WorldShape::Kind::Box:
      return ClosestOnObb(p, s.box);
    case WorldShape::Kind::Capsule:
      return ClosestOnCapsule(p, s.capsule);
    case WorldShape::Kind::Mesh: {
      Vector3 best = p;
      float bestD = Mathf::Infinity;
      for (const Triangle& t : s.mesh->triangles) {
        Vector3 q = ClosestOnTriangle(p, t);
        float d = (q - p).SqrMagnitude();
        if (d < bestD) {
          bestD = d;
          best = q;
        }
      }
      return best;
    }
  }
  return p;
}

float SegmentGap(const WorldShape& s, Vector3 a, Vector3 b, float radius, float searchGap, Vector3& onShape,
                 Vector3& onSegment) {
  switch (s.kind) {
    case WorldShape::Kind::Box: {
      // Far apart, a cheap lower bound will do: the distance from the segment's middle less
      // half its length.
      Vector3 mid = (a + b) * 0.5f;
      Vector3 q = ClosestOnObb(mid, s.box);
      float bound = (mid - q).Magnitude() - (b - a).Magnitude() * 0.5f - radius;
      if (bound > searchGap || (a.x == b.x && a.y == b.y && a.z == b.z)) {
        onSegment = mid;
        onShape = q;
        return bound;
      }
      SegmentObb(a, b, s.box, onSegment, onShape);
      return (onSegment - onShape).Magnitude() - radius;
    }
    case WorldShape::Kind::Capsule: {
      Vector3 q;
      ClosestSegmentSegment(a, b, s.capsule.a, s.capsule.b, onSegment, q);
      Vector3 d = onSegment - q;
      float len = d.Magnitude();
      onShape = len > s.capsule.radius ? q + d * (s.capsule.radius / len) : onSegment;
      return len - s.capsule.radius - radius;
    }
    case WorldShape::Kind::Mesh: {
      float reach = radius + std::max(searchGap, 0.0f);
      Aabb box;
      box.Grow(a);
      box.Grow(b);
      box.lo -= Vector3(reach, reach, reach);
      box.hi += Vector3(reach, reach, reach);
      float best = Mathf::Infinity;
      const MeshShape& m = *s.mesh;
      bool point = a.x == b.x && a.y == b.y && a.z == b.z;
      float meet = radius * radius;
      m.bvh.Overlap(box, [&](int tri) {
        // Asked only whether they meet, the first triangle that does settles it.
        if (searchGap <= 0 && best <= meet) return;
        Vector3 p = a, q;
        if (point) {
          q = ClosestOnTriangle(a, m.triangles[static_cast<size_t>(tri)]);
        } else {
          SegmentTriangle(a, b, m.triangles[static_cast<size_t>(tri)], p, q);
        }
        float d = (p - q).SqrMagnitude();
        if (d < best) {
          best = d;
          onSegment = p;
          onShape = q;
        }
      });
      if (best == Mathf::Infinity) return reach + 1.0f;
      return std::sqrt(best) - radius;
    }
  }
  return Mathf::Infinity;
}

bool ShapesOverlap(const WorldShape& x, const WorldShape& y) {
  Vector3 p, q;
  if (y.kind == WorldShape::Kind::Capsule)
    return SegmentGap(x, y.capsule.a, y.capsule.b, y.capsule.radius, 0, p, q) <= 0;
  if (x.kind == WorldShape::Kind::Capsule)
    return SegmentGap(y, x.capsule.a, x.capsule.b, x.capsule.radius, 0, p, q) <= 0;
  if (x.kind == WorldShape::Kind::Box && y.kind == WorldShape::Kind::Box) return ObbObb(x.box, y.box);
  // A box against a mesh; two meshes never touch.
  if (x.kind == WorldShape::Kind::Mesh && y.kind == WorldShape::Kind::Mesh) return false;
  const WorldShape& box = x.kind == WorldShape::Kind::Box ? x : y;
  const WorldShape& mesh = x.kind == WorldShape::Kind::Mesh ? x : y;
  bool hit = false;
  mesh.mesh->bvh.Overlap(box.aabb, [&](int tri) {
    if (!hit && ObbTriangle(box.box, mesh.mesh->triangles[static_cast<size_t>(tri)])) hit = true;
  });
  return hit;
}

namespace {
// Conservative advancement against one convex piece: the gap shrinks by no more than the
// distance travelled, so stepping by it never passes the first touch.
template <class Gap>
bool SweepPiece(Gap&& gap, Vector3 a, Vector3 b, Vector3 dir, float maxDist, float stopGap, float& t, Vector3& point,
                Vector3& normal) {
  Vector3 onShape, onSeg;
  float g = gap(a, b, onShape, onSeg);
  // Started inside: deeper than the stopping gap. A shallower overlap (a body resting exactly on
  // the ground, or a little in it) is a touch at the start, so it still blocks motion into it.
  if (g <= -stopGap) return false;
  float travelled = 0;
  for (int iter = 0; iter < 64; ++iter) {
    if (g <= stopGap + 1e-4f) {
      Vector3 n = (onSeg - onShape).Normalized();
      // Touching while moving along or away from it: it does not block this motion (sliding
      // over the shared edge of two flat triangles meets the next one this way).
      if (Vector3::Dot(n, dir) >= -1e-4f) return false;
      t = travelled;
      point = onShape;
      normal = n;
      return true;
    }
    travelled += g - stopGap;
    if (travelled > maxDist) return false;
    g = gap(a + dir * travelled, b + dir * travelled, onShape, onSeg);
    if (g <= 0) {
      // Stepped onto it (rounding): take this as the touch.
      g = stopGap;
    }
  }
  return false;
}
}  // namespace

bool SweepShape(const WorldShape& s, Vector3 a, Vector3 b, float radius, Vector3 dir, float maxDist, float stopGap,
                float& t, Vector3& point, Vector3& normal) {
  if (s.kind != WorldShape::Kind::Mesh) {
    // Above the stopping distance a gap may be a lower bound: steps stay short of the touch.
    return SweepPiece([&](Vector3 p0, Vector3 p1, Vector3& onShape,
                          Vector3& onSeg) { return SegmentGap(s, p0, p1, radius, stopGap + 0.01f, onShape, onSeg); },
                      a, b, dir, maxDist, stopGap, t, point, normal);
  }
  const MeshShape& m = *s.mesh;
  Aabb box;
  box.Grow(a);
  box.Grow(b);
  box.Grow(a + dir * maxDist);
  box.Grow(b + dir * maxDist);
  float reach = radius + stopGap;
  box.lo -= Vector3(reach, reach, reach);
  box.hi += Vector3(reach, reach, reach);
  bool found = false;
  int foundTri = -1;
  m.bvh.Overlap(box, [&](int tri) {
    const Triangle& piece = m.triangles[static_cast<size_t>(tri)];
    float pt;
    Vector3 pp, pn;
    bool hit = SweepPiece(
        [&](Vector3 p0, Vector3 p1, Vector3& onShape, Vector3& onSeg) {
          SegmentTriangle(p0, p1, piece, onSeg, onShape);
          return (onSeg - onShape).Magnitude() - radius;
        },
        a, b, dir, found ? t : maxDist, stopGap, pt, pp, pn);
    if (hit && (!found || pt < t || (pt == t && tri < foundTri))) {
      found = true;
      foundTri = tri;
      t = pt;
      point = pp;
      normal = pn;
    }
  });
  return found;
}

// ---- world ----

namespace {
// The colliders in a world by their transform, for the transform watch: the collider when the
// transform has one, or a count (the object's components are then searched). One engine runs at
// a time, so one table serves. Open addressing with linear probing; a removal shifts back.
class ColliderTable {
 public:
  struct Slot {
    const Transform* key = nullptr;
    Collider* single = nullptr;     // null: several, or several until lately
    PhysicsWorld* world = nullptr;  // where the single one is kept
    int set = 0, index = 0;
    int count = 0;
  };
  const Slot* Find(const Transform* t) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(t);; i = (i + 1) & Mask()) {
      if (slots_[i].key == t) return &slots_[i];
      if (!slots_[i].key) return nullptr;
    }
  }
  void Add(const Transform* t, Collider* c, PhysicsWorld* world, int set, int index) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Home(t);
    while (slots_[i].key && slots_[i].key != t) i = (i + 1) & Mask();
    Slot& s = slots_[i];
    if (!s.key) {
      s = {t, c, world, set, index, 1};
      ++used_;
      return;
    }
    ++s.count;
    s.single = nullptr;
  }
  // The collider now sits at another index of its set.
  void Moved(const Transform* t, const Collider* c, int index) {
    if (Slot* s = const_cast<Slot*>(Find(t)); s && s->single == c) s->index = index;
  }
  void Remove(const Transform* t) {
    if (slots_.empty()) return;
    size_t i = Home(t);
    while (slots_[i].key != t) {
      if (!slots_[i].key) return;
      i = (i + 1) & Mask();
    }
    if (--slots_[i].count > 0) return;
    // Shift later slots of the run back, so that every key stays reachable from its home.
    for (size_t j = (i + 1) & Mask(); slots_[j].key; j = (j + 1) & Mask()) {
      const size_t home = Home(slots_[j].key);
      if (((j - home) & Mask()) >= ((j - i) & Mask())) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = Slot{};
    --used_;
  }

 private:
  size_t Mask() const { return slots_.size() - 1; }
  // The product's top bits: its low bits hang only on the address's low bits, which objects of one
  // size allocated side by side share, and would crowd them into a few runs of the table.
  size_t Home(const Transform* t) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(t) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    shift_ = 64 - std::countr_zero(slots_.size());
    used_ = 0;
    for (const Slot& s : old) {
      if (!s.key) continue;
      size_t i = Home(s.key);
      while (slots_[i].key) i = (i + 1) & Mask();
      slots_[i] = s;
      ++used_;
    }
  }
  std::vector<Slot> slots_;
  int shift_ = 64;
  size_t used_ = 0;
};

ColliderTable& Colliders() {
  static ColliderTable table;
  return table;
}
}  // namespace

void PhysicsWorld::Add(Collider& c) {
  if (c.world_) return;
  int set = c.GetGameObject()->IsStatic() ? kStatic : kDynamic;
  Entry e;
  e.collider = &c;
  e.transform = c.GetTransform().Get();
  e.object = c.GetGameObject().Get();
  e.id = c.Id();
  c.world_ = this;
  c.set_ = set;
  c.slot_ = static_cast<int>(sets_[set].size());
  EngineAccess::transformMoved = &PhysicsWorld::TransformMoved;
  Colliders().Add(e.transform, &c, this, set, c.slot_);
  sets_[set].push_back(std::move(e));
  boxes_[set].push_back(Aabb{});
  dirty_[set].push_back(1);
  pending_.push_back(&c);
  membershipChanged_[set] = true;
  if (c.IsTrigger()) ++triggers_;
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  int set = c.set_;
  size_t slot = static_cast<size_t>(c.slot_);
  std::vector<Entry>& entries = sets_[set];
  if (dirty_[set][slot]) pending_.erase(std::find(pending_.begin(), pending_.end(), &c));
  Colliders().Remove(entries[slot].transform);
  if (slot + 1 != entries.size()) {
    entries[slot] = std::move(entries.back());
    boxes_[set][slot] = boxes_[set].back();
    dirty_[set][slot] = dirty_[set].back();
    entries[slot].collider->slot_ = static_cast<int>(slot);
    Colliders().Moved(entries[slot].transform, entries[slot].collider, static_cast<int>(slot));
  }
  entries.pop_back();
  boxes_[set].pop_back();
  dirty_[set].pop_back();
  // The trees hold slot numbers: they are rebuilt before the next query. A watch left armed on
  // the transform finds no collider in a world at its next write.
  membershipChanged_[set] = true;
  if (c.IsTrigger()) --triggers_;
  c.world_ = nullptr;
  c.set_ = c.slot_ = -1;
  // Its pairs exit at the next step; hold it until then.
  for (Pair& p : pairs_) {
    if (p.first.Get() == &c && !p.keepFirst) {
      p.keepFirst = p.first.Shared();
      p.keepFirstObject = p.first->GetGameObject().Shared();
    }
    if (p.second.Get() == &c && !p.keepSecond) {
      p.keepSecond = p.second.Shared();
      p.keepSecondObject = p.second->GetGameObject().Shared();
    }
  }
}

void PhysicsWorld::MarkDirty(Collider& c) {
  if (c.world_ != this) return;
  uint8_t& dirty = dirty_[c.set_][static_cast<size_t>(c.slot_)];
  if (dirty) return;
  dirty = 1;
  pending_.push_back(&c);
}

namespace {
// The component as a collider, or null. The answers for the last few dynamic types are kept: this
// runs on writes to watched transforms, and objects hold few kinds of component.
Collider* AsCollider(Component* c) {
  struct Known {
    const std::type_info* type = nullptr;
    bool collider = false;
  };
  constexpr size_t kKept = 8;
  thread_local std::array<Known, kKept> known;
  thread_local size_t next = 0;
  if (!c) return nullptr;
  const std::type_info* type = &typeid(*c);
  for (const Known& k : known)
    if (k.type == type) return k.collider ? static_cast<Collider*>(c) : nullptr;
  Collider* collider = dynamic_cast<Collider*>(c);
  known[next++ % kKept] = {type, collider != nullptr};
  return collider;
}
}  // namespace

// Destroying an object drops its transforms' watches before anything is let go, so the object and
// its components are there (their liveness checks would only cost the write).
void PhysicsWorld::TransformMoved(Transform& t) {
  const ColliderTable::Slot* slot = Colliders().Find(&t);
  if (!slot) return;
  if (Collider* single = slot->single) {
    // Marked by its place in the world, without reaching the collider itself.
    uint8_t& dirty = slot->world->dirty_[slot->set][static_cast<size_t>(slot->index)];
    if (!dirty) {
      dirty = 1;
      slot->world->pending_.push_back(single);
    }
    return;
  }
  if (const GameObject* object = t.GetGameObject().Address()) {
    for (const Ref<Component>& component : object->Components()) {
      Component* part = component.Address();
      if (part == &t) continue;
      Collider* c = AsCollider(part);
      if (c && c->world_) c->world_->MarkDirty(*c);
    }
  }
}

const Entry* PhysicsWorld::Find(const Collider& c) const {
  if (c.world_ != this) return nullptr;
  return &sets_[c.set_][static_cast<size_t>(c.slot_)];
}

void PhysicsWorld::Rebuild(Entry& e) {
  Pose pose{e.transform->Position(), e.transform->Rotation(), e.transform->LossyScale()};
  e.collider->BuildShape(pose, e.shape);
}

// Past an eighth of the set the tree is refitted whole, so the list stops growing there.
void PhysicsWorld::NoteMovedDynamic(int32_t slot) {
  if (movedDynamic_.size() * 8 >= sets_[kDynamic].size()) {
    movedDynamicOverflow_ = true;
    return;
  }
  movedDynamic_.push_back(slot);
}

void PhysicsWorld::Sync() {
  // The trees' upkeep (a rebuild after so many refits) runs whenever a transform anywhere was
  // written, so that the trees are rebuilt at the same queries as by a scan of every collider.
  const uint64_t counter = Transform::ChangeCounter();
  if (counter == syncedCounter_ && pending_.empty() && !membershipChanged_[kStatic] && !membershipChanged_[kDynamic])
    return;
  size_t done = 0;
  try {
    for (; done < pending_.size(); ++done) {
      Collider& c = *pending_[done];
      const size_t slot = static_cast<size_t>(c.slot_);
      Entry& e = sets_[c.set_][slot];
      Rebuild(e);
      // Read back, so that the next write to the chain above reaches the watch again.
      e.transform->ChainVersion();
      EngineAccess::ArmTransformWatch(*e.transform);
      dirty_[c.set_][slot] = 0;
      boxes_[c.set_][slot] = e.shape.aabb;
      boxesChanged_[c.set_] = true;
      if (c.set_ == kDynamic && !movedDynamicOverflow_) NoteMovedDynamic(static_cast<int32_t>(slot));
    }
  } catch (...) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    throw;
  }
  pending_.clear();
  if (membershipChanged_[kStatic] || boxesChanged_[kStatic]) trees_[kStatic].Build(boxes_[kStatic]);
  bool bigDynamic = static_cast<int>(sets_[kDynamic].size()) > kDynamicTreeThreshold;
  if (bigDynamic && (membershipChanged_[kDynamic] ||
                     trees_[kDynamic].ItemCount() != static_cast<int>(sets_[kDynamic].size()) || refits_ >= 32)) {
    trees_[kDynamic].Build(boxes_[kDynamic]);
    refits_ = 0;
  } else if (bigDynamic && boxesChanged_[kDynamic]) {
    if (movedDynamicOverflow_)
      trees_[kDynamic].Refit(boxes_[kDynamic]);
    else
      trees_[kDynamic].Refit(boxes_[kDynamic], movedDynamic_);
    ++refits_;
  }
  // Whatever the tree did, it is in line with every box now (a tree not in use is rebuilt before
  // its next use, as the set's size changed meanwhile).
  movedDynamic_.clear();
  movedDynamicOverflow_ = false;
  membershipChanged_[0] = membershipChanged_[1] = false;
  boxesChanged_[0] = boxesChanged_[1] = false;
  syncedCounter_ = counter;
}

PhysicsWorld::~PhysicsWorld() {
  // Normally emptied by Clear at engine teardown; the table must not outlive the world's entries.
  for (const auto& set : sets_)
    for (const Entry& e : set) Colliders().Remove(e.transform);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
}

void PhysicsWorld::Step(float dt) {
  std::vector<Rigidbody*> bodies = bodies_;
  for (Rigidbody* b : bodies) Guarded([&] { b->Integrate(dt, gravity); });
  StepTriggers();
}

namespace {
bool Detects(const Collider& c) {
  Ref<Rigidbody> body = c.AttachedRigidbody();
  return !body || body->DetectCollisions();
}

Ref<Collider> RefOf(Collider* c) { return Ref<Collider>(std::static_pointer_cast<Collider>(c->shared_from_this())); }

// The other side may be gone (destroyed) by now; the pair keeps its collider object alive.
void Notify(const Ref<Collider>& side, Collider* other, bool enter) {
  if (!side || !other) return;
  const Ref<GameObject>& obj = side->GetGameObject();
  if (!obj || !obj->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> components = obj->Components();
  for (const Ref<Component>& c : components) {
    auto* listener = dynamic_cast<TriggerListener*>(c.Get());
    if (!listener || !c) continue;
    Guarded([&] {
      if (enter) {
        listener->OnTriggerEnter(*other);
      } else {
        listener->OnTriggerExit(*other);
      }
    });
  }
}
}  // namespace

void PhysicsWorld::StepTriggers() {
  // With no trigger and no pair left from the last step nothing can enter or exit: the shapes wait
  // for the next query, which rebuilds a collider moved any number of times since once, from where
  // it is then. A moving set large enough for its tree is synced every step all the same, so that
  // its refits and rebuilds fall at the same steps.
  if (pairs_.empty() && static_cast<int>(sets_[kDynamic].size()) <= kDynamicTreeThreshold && triggers_ == 0) return;
  Sync();
  std::vector<Pair> now;
  bool someIgnore = false;  // a body that takes no part: only then look bodies up per pair
  for (Rigidbody* b : bodies_) someIgnore = someIgnore || !b->DetectCollisions();
  for (const auto& set : sets_) {
    for (const Entry& t : set) {
      if (!t.collider->IsTrigger()) continue;
      bool checkedBody = false, triggerDetects = true;
      BoxCandidates(t.shape.aabb, [&](const Entry& o) {
        if (&o == &t || o.object == t.object) return;
        if (o.collider->IsTrigger() && o.id < t.id) return;  // that pair is found from the other side
        if (t.object->IsStatic() && o.object->IsStatic()) return;
        if (!ShapesOverlap(t.shape, o.shape)) return;
        if (someIgnore) {
          if (!checkedBody) {
            triggerDetects = Detects(*t.collider);
            checkedBody = true;
          }
          if (!triggerDetects || !Detects(*o.collider)) return;
        }
        now.push_back({t.id, o.id, RefOf(t.collider), RefOf(o.collider), {}, {}, {}, {}});
      });
    }
  }
  auto less = [](const Pair& x, const Pair& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); };
  std::sort(now.begin(), now.end(), less);
  std::vector<const Pair*> exits, enters;
  std::vector<Pair> old = std::move(pairs_);
  size_t i = 0, j = 0;
  while (i < old.size() || j < now.size()) {
    if (j == now.size() || (i < old.size() && less(old[i], now[j]))) {
      exits.push_back(&old[i++]);
    } else if (i == old.size() || less(now[j], old[i])) {
      enters.push_back(&now[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  pairs_ = now;
  for (const Pair* p : exits) {
    Notify(p->first, p->Second(), false);
    Notify(p->second, p->First(), false);
  }
  for (const Pair* p : enters) {
    Notify(p->first, p->Second(), true);
    Notify(p->second, p->First(), true);
  }
}

void PhysicsWorld::Clear() {
  for (auto& set : sets_) {
    for (Entry& e : set) {
      Colliders().Remove(e.transform);
      e.collider->world_ = nullptr;
      e.collider->set_ = e.collider->slot_ = -1;
    }
    set.clear();
  }
  for (auto& b : boxes_) b.clear();
  for (auto& d : dirty_) d.clear();
  pending_.clear();
  movedDynamic_.clear();
  movedDynamicOverflow_ = false;
  bodies_.clear();
  pairs_.clear();
  triggers_ = 0;
}

PhysicsWorld& World() { return engine_detail::Physics(CurrentState()); }

PhysicsWorld* TryWorld() {
  EngineState* s = TryCurrentState();
  return s && s->subsystems ? &engine_detail::Physics(*s) : nullptr;
}

}  // namespace physics_detail
