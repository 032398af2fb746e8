#pragma once
// Developer components for test scenes that try out navigation, camera control and aiming: a
// waypoint patrol driven by keys, a vehicle on waypoints, a click-to-move agent, a free camera,
// and small aiming helpers. Their references and tuning values are set on the placed component.
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"

class Test : public Component {
 public:
  float V = 0, V2 = 0, t = 1, timedelta = 0;
  bool Ontest = false;
  std::vector<Ref<Transform>> list;
  bool Moving = false;
  Ref<Transform> target;
  float R = 0;
  Ref<GameObject> nong_sung, point;
  Vector3 checkPoint;
  Ref<GameObject> Yaw, Pitch, YawPos, PitchPos;
  float speed = 0;
  bool Fire = false;
  int32_t IsHit = 0;
  Ref<NavMeshAgent> Nav;
  std::vector<Ref<Transform>> diem;
  int32_t current = 0;
  int32_t bot = 0;
  Ref<Animator> ani;
  Ref<Transform> spawn;
  float speedCurrent = 0;
  Ref<GameObject> TestEff, TestEff2, bodyXe;

  // Logs a random r from 1 up to, not including, isHit (1 for isHit 1 or less).
  void SetInHit(int32_t isHit);
  // One turning step towards the target; returns false once it faces the target (the repetition
  // stops).
  bool RotationObj();
  void Lookat();
  static void RotaToTargetY(const Ref<Transform>& trans, Vector3 targetPos, float rotaSpeed);
  static void RotaToTargetXZ(const Ref<Transform>& yaw, const Ref<Transform>& pitch, Vector3 targetPos,
                             float rotaSpeed);
  void lookatpos();
  // Runs RotationObj again and again (every frame) until it stops itself.
  void StartRotationObj();

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine RepeatRotationObj();
};

class Test_WaypointVehicle : public Component {
 public:
  int32_t current = 0;
  Ref<NavMeshAgent> Nav;
  std::vector<Ref<Transform>> diem;
  Ref<Animator> ani;
  bool Moving = false;
  int32_t Bot = 0;
  Ref<GameObject> banhxe1, banhxe2, banhxe3;

 protected:
  void Start() override;
  void Update() override;
};

class MoveToClickPoint : public Component {
 public:
  // The most draws of a random step before the last one is taken as it is.
  static constexpr int kMaxDraws = 30;
  float moveRadiusMin = 5, moveRadiusMax = 10;
  Ref<NavMeshAgent> agent;

  void MoveToNewDestination(Vector3 targetPos);

 protected:
  void Start() override;
  void Update() override;
};

class CameraController : public Component {
 public:
  float camSpeed = 10, camRota = 10;
  Ref<Camera> cam;
  float rotaCam = 0, rotaCam_x = 0, rotaCam_z = 0;

 protected:
  void Start() override;
  void Update() override;
};

class Jeep_Rotation_Test : public Component {
 public:
  float speed = 0;

 protected:
  void Update() override;
};

class TouchFollowTest : public Component {
 public:
  Ref<GameObject> a;

 protected:
  void Update() override;
};

class AimCube : public Component {
 public:
  enum class FollowType : uint8_t { Forward = 0, Up = 1, Right = 2 };
  Ref<Transform> target;
  FollowType follow = FollowType::Forward;

 protected:
  void Update() override;
};

class LookAtOnPlaneTest : public Component {
 public:
  Vector3 rotationAxis = Vector3::Up();
  Ref<Transform> target, point;
  bool isColliderContainsPoint = false;

  // Whether the point lies in the box 0.6 wide, 4 high and 0.6 deep around the transform.
  static bool ColliderContainsPoint(const Ref<Transform>& ColliderTransform, Vector3 Point, bool Enabled);

 protected:
  void Update() override;
};

class testrotationz : public Component {
 public:
  Ref<Transform> gunZ, target;
  Vector3 wordUp = Vector3::Up();

  Quaternion SetGunZ() const;
  Quaternion SetPitchSegment() const;

 protected:
  void Update() override;
};
