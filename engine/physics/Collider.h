#pragma once
// Collider components: box, sphere, capsule, static triangle mesh and height field.
//
// A collider takes part in queries and trigger tests while it is enabled on an object active in
// the hierarchy (template prototypes never). Shapes follow the object's transform, scale
// included, and queries see a transform change at once. Id() numbers colliders in the order they
// first woke (Awake); it orders every multi-result query.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Geometry.h"
#include "engine/physics/Mesh.h"

class Rigidbody;
class Collider;

namespace physics_detail {
struct WorldShape;
struct Pose;
class PhysicsWorld;
}  // namespace physics_detail

// A component that derives from this as well hears about triggers touching its object's
// colliders: enter at the first physics step they overlap, exit at the first step they no longer
// do or one of them is disabled, deactivated or destroyed. Every listener component of both
// objects is told, exits before enters, in (trigger id, other id) order.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
};

class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger takes part in trigger tests and is seen by queries that include triggers.
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The world box around the shape (empty at the origin while the collider is not in the world).
  ::Bounds Bounds() const;
  // The nearest point of the shape to p; p itself when inside a box, sphere or capsule. A mesh
  // or height field gives the nearest point of its surface.
  Vector3 ClosestPoint(Vector3 p) const;
  // The body on this object or its nearest ancestor, if any.
  Ref<Rigidbody> AttachedRigidbody() const;
  // Creation order (first Awake); -1 before that.
  int64_t Id() const { return id_; }

  // Engine internals: the shape placed at a pose.
  virtual void BuildShape(const physics_detail::Pose& pose, physics_detail::WorldShape& out) const = 0;

 protected:
  Collider() = default;
  Collider(const Collider& other);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Call after changing a shape parameter.
  void ShapeChanged();

 private:
  friend class physics_detail::PhysicsWorld;
  bool isTrigger_ = false;
  int64_t id_ = -1;
  physics_detail::PhysicsWorld* world_ = nullptr;
  int set_ = -1, slot_ = -1;  // where the world keeps it
};

class BoxCollider : public Collider {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c);
  Vector3 Size() const { return size_; }
  // ArgumentError for a negative or non-finite size.
  void SetSize(Vector3 s);
  void BuildShape(const physics_detail::Pose& pose, physics_detail::WorldShape& out) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::One();
};

class SphereCollider : public Collider {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c);
  float Radius() const { return radius_; }
  // ArgumentError for a negative or non-finite radius.
  void SetRadius(float r);
  void BuildShape(const physics_detail::Pose& pose, physics_detail::WorldShape& out) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  enum class Axis : uint8_t { X = 0, Y = 1, Z = 2 };
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c);
  float Radius() const { return radius_; }
  void SetRadius(float r);
  // End to end, caps included; a height below twice the radius makes a sphere.
  float Height() const { return height_; }
  void SetHeight(float h);
  Axis Direction() const { return direction_; }
  void SetDirection(Axis a);
  void BuildShape(const physics_detail::Pose& pose, physics_detail::WorldShape& out) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f, height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

// A triangle mesh, hit from the front of its faces only (see Mesh for the winding). Meant for
// static geometry: moving it rebuilds its world copy.
class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
  // ArgumentError for a broken mesh (see Mesh::Validate).
  void SetMesh(Mesh mesh);
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  void BuildShape(const physics_detail::Pose& pose, physics_detail::WorldShape& out) const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

// Ground from a height grid placed in the object's local space; hit from above.
class HeightfieldCollider : public Collider {
 public:
  // The grid as set (an empty one before SetHeightfield).
  const Heightfield& Field() const;
  // ArgumentError for an unusable grid (see Heightfield::Validate).
  void SetHeightfield(Heightfield field);
  void BuildShape(const physics_detail::Pose& pose, physics_detail::WorldShape& out) const override;

 private:
  std::shared_ptr<const Heightfield> field_;
  std::shared_ptr<const Mesh> surface_;
  float lowest_ = 0, highest_ = 0;
};
