#pragma once
// A box or capsule that cuts its footprint out of every navigation mesh while it is enabled, active
// and carving. Each mesh's cut is grown sideways by the agent radius that mesh was built for (box
// half extents on X and Z, capsule radius), so agents keep their clearance from it as they do
// from built walls. Agents whose corridor crosses a cut tile replan in that navigation step. The
// cut follows the object when it moves or turns.
#include <memory>

#include "engine/core/Object.h"

struct NavObstacleState;

enum class NavMeshObstacleShape : uint8_t { Capsule, Box };

class NavMeshObstacle : public Component {
 public:
  NavMeshObstacle();
  NavMeshObstacle(const NavMeshObstacle& other);
  ~NavMeshObstacle() override;

  NavMeshObstacleShape Shape() const { return shape_; }
  void SetShape(NavMeshObstacleShape shape);
  // In the object's local space (scaled by the object's scale).
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  // Box edge lengths.
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  bool Carving() const { return carving_; }
  void SetCarving(bool carving);
  // True while the obstacle is cut into the meshes.
  bool IsCarved() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct NavAccess;
  void Changed();
  NavMeshObstacleShape shape_ = NavMeshObstacleShape::Box;
  Vector3 center_;
  Vector3 size_ = Vector3::One();
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool carving_ = false;
  std::unique_ptr<NavObstacleState> state_;
};
