#pragma once
// What happens to a soldier riding a helicopter when he is killed aboard: his body falls straight
// to the ground below (levelling out, accelerating), or, when the helicopter itself blows up, he is
// flung forward and down along a curve. Landed, or set down alive by his carrier, the component
// finishes and removes itself. Main loop only.
#include <array>

#include "battle/ActionChain.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"

class BotNetwork;

class EnemyDrop : public Component {
 public:
  enum class DropType { HeliMH6 = 0, HeliBellUH = 1, MH6Explosion = 2 };
  static constexpr float kFallSpeed = 12;
  static constexpr float kDefaultDropSpeed = 15;

  EnemyDrop() = default;
  explicit EnemyDrop(int type) { SetDropType(type); }

  Ref<BotNetwork> botNet;
  Ref<Animator> ator;
  int layerHit = 1;
  DropType dropType = DropType::HeliMH6;
  float DropSpeed = kDefaultDropSpeed;
  float speedUpOnDrop = 4;
  Ref<Transform> myTrans;
  ActionChain botAction;
  bool Landed = false;
  Vector3 startPos;
  Vector3 LandPos;
  NavMeshHit NavHit;
  std::array<Vector3, 3> bezierPos{};
  bool bezierMade = false;
  float bezierCountTime = 0;
  float bezierMoveSpeed = 0;

  void SetDropSpeed(float inputDropSpeed, float inputSpeedUpOnDrop);
  void SetDropType(int type);
  void OnDropOnMh6();
  void OffDropOnMh6();
  void OnDead(bool dead);
  // The straight fall to the mesh below (or 100 units down without one).
  void SetNullParent();
  // One frame of the flung path.
  void FlyOnMH6Explosion();
  // Finishes: the rider is an ordinary enemy again.
  void LandDone();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool linked_ = false;
  bool done_ = false;
};
