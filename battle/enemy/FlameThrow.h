#pragma once
// The flame effects of the flame-throwing enemies. They deal no damage; their owners decide hits.
// FlameThrow: a stream that keeps pointing at the local player and lives just long enough to fly
// past him. FlameThrower: a flame sized by distance, straight or arcing. Main loop only.
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

class FlameThrow : public Component {
 public:
  // Size the flame by the distance to the player.
  bool setEffectDistance = true;
  Ref<ParticleSystem> particle;
  // Keep pointing at the player, at this offset from his position.
  bool lootAtTaget = false;
  Vector3 lootAtOffet;
  Ref<Transform> target;
  Ref<Transform> myTrans;
  float saveEmission = 0;
  float currentLiveTime = 1;

  // The stream stops; the flames already out finish their flight.
  void StopFire();
  float GetLifeTime() const { return currentLiveTime; }
  Routine LootAtTarget();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Coroutine aiming_;
};

class FlameThrower : public Component {
 public:
  float offsetDistance = 0;
  // Degrees.
  float fixedAngle = 0;
  Ref<Transform> parent;
  bool rotationParent = true;
  std::vector<Ref<ParticleSystem>> particleList;
  float currentLifeTime = 1.6f;
  float sinOfAngle = 0;
  std::vector<float> startLifetimes;
  bool isSetAngle = false;

  // A straight flame reaching `distance` and 2 beyond.
  void SetDirEffect(float distance);
  // An arcing flame: the start speed that carries it over `distance` at the fixed angle.
  void SetDirCurver(float distance);
  void StopFire();
  float GetLifeTime() const { return currentLifeTime; }
  // Once, with a parent: the angle's sine, and the parent turned back by it.
  void SetupAngle();
  // Hides the flame once its particles have had their life.
  Routine WaitEndFlame();

 protected:
  void Awake() override;
};
