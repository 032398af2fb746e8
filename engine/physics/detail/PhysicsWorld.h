#pragma once
// The running engine's collider world: shapes in world space, the broad phase, bodies and
// trigger pairs (not part of the public API).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Geometry.h"

class Rigidbody;

namespace physics_detail {

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
};

struct MeshShape {
  std::vector<Triangle> triangles;
  std::vector<Vector3> normals;
  Bvh bvh;
};

// A height grid placed by a pose, for rays that walk it cell by cell.
struct FieldShape {
  std::shared_ptr<const Heightfield> grid;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;                  // no zero component
  float lowest = 0, highest = 0;  // of the grid's heights
};

struct WorldShape {
  enum class Kind : uint8_t { Box, Capsule, Mesh };
  Kind kind = Kind::Box;
  Obb box;
  Capsule capsule;  // a sphere when its ends meet
  std::shared_ptr<const MeshShape> mesh;
  std::shared_ptr<const FieldShape> field;  // height fields (their mesh serves other queries)
  Aabb aabb;
  // What a box's axes and world extents were last made from: a box that only moved (the usual
  // case, a carried part) keeps them rather than turning its three axes again.
  bool boxTurnKnown = false;
  Quaternion boxTurn;
  Vector3 boxExtent;
};

// The front-face hit of a ray on a placed height grid.
bool RayField(const FieldShape& f, Vector3 origin, Vector3 dir, float maxDist, float& t, Vector3& normal);

// Builds a world-space mesh shape from local vertices placed by the pose.
std::shared_ptr<const MeshShape> PlaceMesh(const Mesh& mesh, const Pose& pose);
// Finishes a shape: fills its world box.
void FinishShape(WorldShape& s);

// Narrow phase against one shape.
bool RayShape(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDist, float& t, Vector3& normal);
Vector3 ClosestOnShape(const WorldShape& s, Vector3 p);
// Distance from the segment swept by radius to the shape (<= 0 when they meet), with the nearest
// points. A result above searchGap may be a lower bound (points then approximate); for meshes
// only triangles within searchGap of the segment count (a larger value when none does), and with
// searchGap 0 a meeting answer need not be the deepest.
float SegmentGap(const WorldShape& s, Vector3 a, Vector3 b, float radius, float searchGap, Vector3& onShape,
                 Vector3& onSegment);
bool ShapesOverlap(const WorldShape& x, const WorldShape& y);

// First touch of the segment (a, b) swept by radius along unit dir within maxDist, stopping
// stopGap short. Pieces (a mesh's triangles, or the shape) the swept segment starts more than
// stopGap deep in (with stopGap 0: touching at all), or touches while moving along or away from
// them, are skipped; a shallower start is a touch at t = 0. t is the travelled distance; normal
// points from the shape toward the segment.
bool SweepShape(const WorldShape& s, Vector3 a, Vector3 b, float radius, Vector3 dir, float maxDist, float stopGap,
                float& t, Vector3& point, Vector3& normal);

struct Entry {
  Collider* collider = nullptr;
  Transform* transform = nullptr;
  GameObject* object = nullptr;
  int64_t id = 0;
  WorldShape shape;
};

class PhysicsWorld {
 public:
  static constexpr int kStatic = 0, kDynamic = 1;
  // Above this many moving colliders a refitted tree replaces the linear scan (a refit costs
  // less than the scan of one query).
  static constexpr int kDynamicTreeThreshold = 32;

  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  int64_t NextId() { return nextId_++; }
  void Add(Collider& c);
  void Remove(Collider& c);
  void MarkDirty(Collider& c);
  // A collider in this world became a trigger (or stopped being one).
  void TriggerSwitched(bool nowTrigger) { triggers_ += nowTrigger ? 1 : -1; }
  // Brings shapes and trees in line with the transforms: rebuilds the colliders whose transform
  // chain was written since (their transforms are watched) and those marked dirty.
  void Sync();
  // The collider's current entry (after Sync), or null.
  const Entry* Find(const Collider& c) const;

  // Entries whose box the ray (boxes grown by pad) enters before tMax; visit(entry, tMax&) may
  // shrink tMax.
  template <class Visit>
  void RayCandidates(const RayPre& r, float& tMax, float pad, Visit&& visit) const;
  template <class Visit>
  void BoxCandidates(const Aabb& box, Visit&& visit) const;
  // Every entry.
  template <class Visit>
  void All(Visit&& visit) const {
    for (const auto& set : sets_)
      for (const Entry& e : set) visit(e);
  }
  int Count() const { return static_cast<int>(sets_[0].size() + sets_[1].size()); }

  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  // One physics step: bodies, then triggers.
  void Step(float dt);
  // Lets every collider and body go (engine teardown).
  void Clear();

  bool hitTriggers = true;
  Vector3 gravity{0, -9.81f, 0};

 private:
  void Rebuild(Entry& e);
  void StepTriggers();
  // The watch on colliders' transforms (armed at each rebuild): marks the object's colliders that
  // are in a world dirty.
  static void TransformMoved(Transform& t);
  std::vector<Entry> sets_[2];
  std::vector<Aabb> boxes_[2];
  // Beside the entries: queued for a rebuild at the next Sync (kept apart from the entries, which
  // a write to a watched transform would otherwise have to reach).
  std::vector<uint8_t> dirty_[2];
  Bvh trees_[2];
  bool membershipChanged_[2] = {false, false}, boxesChanged_[2] = {false, false};
  int refits_ = 0;
  // The moving set's slots whose boxes changed since the tree was last brought in line (kept
  // through a Sync that a rebuild's error cut short), unless too many for a partial refit.
  std::vector<int32_t> movedDynamic_;
  bool movedDynamicOverflow_ = false;
  void NoteMovedDynamic(int32_t slot);
  uint64_t syncedCounter_ = ~uint64_t{0};  // the transforms' change counter at the last Sync
  std::vector<Collider*> pending_;         // the dirty entries' colliders, in the order they were marked
  int64_t nextId_ = 0;
  std::vector<Rigidbody*> bodies_;
  // How many of the colliders in the world are triggers: a step with none (and no pair left) has
  // nothing to test, and is told so without a walk over every collider.
  int triggers_ = 0;
  struct Pair {
    int64_t a, b;  // the trigger's id (the lower one when both are triggers), the other's
    Ref<Collider> first, second;
    // A side that leaves the world (disabled, deactivated, destroyed) may be freed at the end of
    // its frame; from then the pair keeps it (and its object, which listeners read) until its exit
    // is told. Pairs of sides still in the world keep nothing.
    std::shared_ptr<Collider> keepFirst, keepSecond;
    std::shared_ptr<GameObject> keepFirstObject, keepSecondObject;
    Collider* First() const { return keepFirst ? keepFirst.get() : first.Get(); }
    Collider* Second() const { return keepSecond ? keepSecond.get() : second.Get(); }
  };
  std::vector<Pair> pairs_;
};

template <class Visit>
void PhysicsWorld::RayCandidates(const RayPre& r, float& tMax, float pad, Visit&& visit) const {
  for (int s = 0; s < 2; ++s) {
    const std::vector<Entry>& set = sets_[s];
    if (s == kDynamic && static_cast<int>(set.size()) <= kDynamicTreeThreshold) {
      const std::vector<Aabb>& boxes = boxes_[s];
      for (size_t i = 0; i < set.size(); ++i)
        if (RayAabb(r, boxes[i], tMax, pad) >= 0) visit(set[i], tMax);
    } else {
      // A leaf holds a few items: each one's own box is tested before its entry is reached.
      const std::vector<Aabb>& boxes = boxes_[s];
      trees_[s].Ray(
          r, tMax,
          [&](int item, float& t) {
            if (RayAabb(r, boxes[static_cast<size_t>(item)], t, pad) >= 0) visit(set[static_cast<size_t>(item)], t);
          },
          pad);
    }
  }
}

template <class Visit>
void PhysicsWorld::BoxCandidates(const Aabb& box, Visit&& visit) const {
  for (int s = 0; s < 2; ++s) {
    const std::vector<Entry>& set = sets_[s];
    if (s == kDynamic && static_cast<int>(set.size()) <= kDynamicTreeThreshold) {
      const std::vector<Aabb>& boxes = boxes_[s];
      for (size_t i = 0; i < set.size(); ++i)
        if (boxes[i].Overlaps(box)) visit(set[i]);
    } else {
      const std::vector<Aabb>& boxes = boxes_[s];
      trees_[s].Overlap(box, [&](int item) {
        if (boxes[static_cast<size_t>(item)].Overlaps(box)) visit(set[static_cast<size_t>(item)]);
      });
    }
  }
}

// The running engine's world; InvalidOperationError when no engine runs.
PhysicsWorld& World();
PhysicsWorld* TryWorld();

}  // namespace physics_detail

struct EngineState;

namespace engine_detail {
physics_detail::PhysicsWorld& Physics(EngineState& s);
}  // namespace engine_detail
