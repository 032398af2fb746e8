/*
 * Turns shape parameters and a pose into world shapes, and ties a collider's place in the physics
 * world to the component's enable and disable calls. Point and length setters check the value,
 * store it, then call ShapeChanged, which marks the collider dirty in its world; BuildShape works
 * from the stored values. Bounds and ClosestPoint call Sync before they look up the world's entry,
 * so pending changes are seen. The shared link is world_: while it is null, a setter just stores
 * its value.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Errors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

using physics_detail::Pose;
using physics_detail::WorldShape;

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }
void CheckLength(float v, const char* what) {
  // Written as !(v >= 0) so that NaN, which fails every comparison, is refused too; isfinite then
  // catches +infinity.
  if (!(v >= 0) || !std::isfinite(v)) throw ArgumentError(std::string(what) + " must be finite and not negative.");
}
void CheckPoint(Vector3 v, const char* what) {
  if (!Finite(v)) throw ArgumentError(std::string(what) + " must be finite.");
}
Vector3 PlacePoint(const Pose& pose, Vector3 local) {
  // Scale, then rotate, then translate: with no rotation, position (5, 0, 0) and scale (2, 1, 1),
  // the local point (1, 0, 0) lands at (7, 0, 0).
  return pose.position + physics_detail::Rotate(pose.rotation, Vector3::Scale(local, pose.scale));
}
}  // namespace

// Copies the trigger flag alone. id_, world_, set_ and slot_ keep their defaults, so the copy
// takes its own id in Awake and does not pass for a registered collider.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  // The derived part is already destroyed here, so Remove must not end up calling BuildShape,
  // which is pure virtual in this class.
  if (world_) world_->Remove(*this);
}

void Collider::Awake() {
  // An id is taken once and kept, so disabling and enabling again does not change a collider's
  // place in query order.
  if (id_ < 0) id_ = physics_detail::World().NextId();
}

void Collider::OnEnable() {
  if (auto* w = physics_detail::TryWorld()) w->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  // TriggerSwitched must hear of real changes only. The flag does not affect the geometry, so the
  // shape is not marked dirty.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_) world_->TriggerSwitched(trigger);
}

void Collider::ShapeChanged() {
  if (world_) world_->MarkDirty(*this);
}

::Bounds Collider::Bounds() const {
  if (!world_) return {};
  world_->Sync();
  const physics_detail::Entry* e = world_->Find(*this);
  return e ? e->shape.aabb.ToBounds() : ::Bounds();
}

Vector3 Collider::ClosestPoint(Vector3 p) const {
  // Unlike Bounds, this also answers for a collider outside the world, by building a temporary
  // shape from the current transform.
  if (world_) {
    world_->Sync();
    if (const physics_detail::Entry* e = world_->Find(*this)) return physics_detail::ClosestOnShape(e->shape, p);
  }
  const Transform& t = *GetTransform();
  WorldShape shape;
  BuildShape(Pose{t.Position(), t.Rotation(), t.LossyScale()}, shape);
  return physics_detail::ClosestOnShape(shape, p);
}

Ref<Rigidbody> Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

// ---- box ----

void BoxCollider::SetCenter(Vector3 c) {
  CheckPoint(c, "A box's centre");
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
  CheckPoint(s, "A box's size");
  // CheckPoint has already refused NaN, so plain comparisons are enough. A zero extent is allowed
  // and gives a flat box.
  if (s.x < 0 || s.y < 0 || s.z < 0) throw ArgumentError("A box's size must not be negative.");
  size_ = s;
  ShapeChanged();
}

void BoxCollider::BuildShape(const Pose& pose, WorldShape& out) const {
  // Abs keeps the half size positive under a mirroring scale: size (1, 2, 1) with scale (-2, 1, 1)
  // gives (1, 1, 0.5).
  const Vector3 half = Abs(Vector3::Scale(size_, pose.scale)) * 0.5f;
  // The axes and the extents depend on the rotation and the half size alone: the same bits give
  // the same axes and extents, so only the centre is placed again.
  const bool sameTurn = out.kind == WorldShape::Kind::Box && out.boxTurnKnown &&
                        std::memcmp(&out.boxTurn, &pose.rotation, sizeof(Quaternion)) == 0 &&
                        std::memcmp(&out.box.half, &half, sizeof(Vector3)) == 0;
  out.kind = WorldShape::Kind::Box;
  // The output may be reused and hold another kind of shape from before, so its mesh reference is
  // dropped.
  out.mesh.reset();
  out.box.center = PlacePoint(pose, center_);
  if (!sameTurn) {
    out.box.SetRotation(pose.rotation);
    out.box.half = half;
    out.boxTurn = pose.rotation;
    // Must come after the rotation and half size are stored, as the extent is worked out from
    // both. boxTurn keeps the exact rotation for the next comparison.
    out.boxExtent = out.box.Extent();
    out.boxTurnKnown = true;
  }
  out.aabb = {out.box.center - out.boxExtent, out.box.center + out.boxExtent};
}

// ---- sphere ----

void SphereCollider::SetCenter(Vector3 c) {
  CheckPoint(c, "A sphere's centre");
  center_ = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  CheckLength(r, "A sphere's radius");
  radius_ = r;
  ShapeChanged();
}

void SphereCollider::BuildShape(const Pose& pose, WorldShape& out) const {
  // A sphere is a capsule whose two ends coincide, so it shares the capsule code. Its radius
  // follows the largest scale: 0.5 under scale (1, 3, 2) becomes 1.5.
  out.kind = WorldShape::Kind::Capsule;
  out.mesh.reset();
  out.capsule.a = out.capsule.b = PlacePoint(pose, center_);
  out.capsule.radius = radius_ * MaxOf(Abs(pose.scale));
  physics_detail::FinishShape(out);
}

// ---- capsule ----

void CapsuleCollider::SetCenter(Vector3 c) {
  CheckPoint(c, "A capsule's centre");
  center_ = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  CheckLength(r, "A capsule's radius");
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  CheckLength(h, "A capsule's height");
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis a) {
  direction_ = a;
  ShapeChanged();
}

void CapsuleCollider::BuildShape(const Pose& pose, WorldShape& out) const {
  int axis = static_cast<int>(direction_);
  Vector3 s = Abs(pose.scale);
  // The radius follows the larger of the two scales across the axis; the scale along the axis
  // affects the height alone.
  float radial = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) radial = std::max(radial, s[i]);
  float radius = radius_ * radial;
  // Half the distance between the cap centres. Height 2 and radius 0.5 at scale 1 give 0.5, so the
  // caps end 1 from the centre; height 0.6 would give -0.2 and is clamped to 0, a sphere.
  float half = std::max(height_ * s[axis] * 0.5f - radius, 0.0f);
  Vector3 local;
  local[axis] = 1.0f;
  // The axis is rotated but not scaled, because half already includes the scale.
  Vector3 dir = physics_detail::Rotate(pose.rotation, local);
  Vector3 c = PlacePoint(pose, center_);
  out.kind = WorldShape::Kind::Capsule;
  out.mesh.reset();
  out.capsule.a = c - dir * half;
  out.capsule.b = c + dir * half;
  out.capsule.radius = radius;
  physics_detail::FinishShape(out);
}

// ---- mesh ----

void MeshCollider::SetMesh(Mesh mesh) { SetMesh(std::make_shared<const Mesh>(std::move(mesh))); }

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  // Validation comes before the assignment, so a throw leaves the previous mesh in place. Null is
  // accepted and means no mesh.
  if (mesh) mesh->Validate();
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::BuildShape(const Pose& pose, WorldShape& out) const {
  static const Mesh kEmpty;
  out.kind = WorldShape::Kind::Mesh;
  out.mesh = physics_detail::PlaceMesh(mesh_ ? *mesh_ : kEmpty, pose);
  physics_detail::FinishShape(out);
  // Without triangles there is nothing to bound, so the box from FinishShape is replaced by a
  // single point at the pose.
  if (out.mesh->triangles.empty()) out.aabb = {pose.position, pose.position};
}

// ---- height field ----

void HeightfieldCollider::SetHeightfield(Heightfield field) {
  // This validates the grid and must run first: a valid grid has at least four heights, so the
  // iterators below can be dereferenced, and a throw leaves the old grid untouched.
  surface_ = std::make_shared<const Mesh>(Mesh::FromHeightfield(field));
  auto [lo, hi] = std::minmax_element(field.heights.begin(), field.heights.end());
  lowest_ = *lo;
  highest_ = *hi;
  // The move comes last because the lines above still read field.
  field_ = std::make_shared<const Heightfield>(std::move(field));
  ShapeChanged();
}

void HeightfieldCollider::BuildShape(const Pose& pose, WorldShape& out) const {
  static const Mesh kEmpty;
  out.kind = WorldShape::Kind::Mesh;
  out.mesh = physics_detail::PlaceMesh(surface_ ? *surface_ : kEmpty, pose);
  physics_detail::FinishShape(out);
  if (out.mesh->triangles.empty()) out.aabb = {pose.position, pose.position};
  // Cleared first, so a reused output does not keep an old grid when the condition below fails.
  out.field.reset();
  // Rays walk the grid cell by cell; a flattened axis leaves them to the mesh.
  if (field_ && pose.scale.x != 0 && pose.scale.y != 0 && pose.scale.z != 0) {
    auto f = std::make_shared<physics_detail::FieldShape>();
    f->grid = field_;
    f->position = pose.position;
    f->rotation = pose.rotation;
    f->scale = pose.scale;
    f->lowest = lowest_;
    f->highest = highest_;
    out.field = std::move(f);
  }
}

// The reference points into the grid held by field_; do not keep it across SetHeightfield, which
// may free that grid.
const Heightfield& HeightfieldCollider::Field() const {
  static const Heightfield kEmpty;
  return field_ ? *field_ : kEmpty;
}
