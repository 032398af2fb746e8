#pragma once
// A soldier carried by a vehicle settles onto the ground when it dies on foot: from the hub's death
// style it picks where the ground ray starts (behind, beside or, for a blast, away from it) and
// brings the body upright down to that ground height over 100 frames. A jeep rider killed by a
// small hit falls off first. Carriers switch it off while a soldier rides. Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

class D_DeadByExplosion : public Component {
 public:
  // A hit larger than this (the vehicle's own destruction) leaves a jeep rider seated.
  static constexpr int kFallOffDamage = 499;

  Ref<BotNetwork> Bot;
  Ref<GameObject> ThisBot;
  bool DeadEx = false;
  float speed = 0;
  int groundMask = 1 << 0;
  std::vector<Ref<SkinnedMeshRenderer>> skinnedMeshRenderers;
  Vector3 NewPoint;
  RaycastHit hit;
  Vector3 dir;
  int currentDamage = 0;

  void SetOnDead(bool isDead);
  void GetCurrentDamageGet(int damage) { currentDamage = damage; }
  void SwitchDead(float deathStyle);
  void PointDead();
  void UpdateWhenOffscreen(bool active);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  Routine delayOnDead();
  bool started_ = false;
};
