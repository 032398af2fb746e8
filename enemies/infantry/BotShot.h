#pragma once
// A soldier's own rifle: while its AI attacks it turns toward the local player (200 degrees a
// second, pitching with the aim) and fires one hit-scan shot every attackDelay seconds, a ray from
// the muzzle with a seeded spread that hurts the player through his damage entry, or another
// enemy through its hub. Each soldier's rhythm is its attack duration plus a fixed random part.
// Main loop only.
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class BotShot : public Component {
 public:
  static constexpr float kTurnSpeed = 200;

  Ref<Transform> Muzzle;
  Ref<GameObject> soundObject;
  Ref<GameObject> effectSource;
  int layerHit = Physics::DefaultRaycastLayers;
  float attackDelay = 3;
  int bullets = 0;
  Ref<BotNetwork> bot;
  Ref<GameObject> effectObject;
  Coroutine attackCoroutine;
  float attackDelayTimeCount = 0;
  Ref<Transform> currentTrans;
  Ref<Transform> taget;
  RaycastHit hit;

  Ref<Korvane::ConfigData::Models::EnemyStats> Stats() const;
  void StartAttack();
  void RotaToTarget();
  void Fire_FireABullet(const Ref<Transform>& Target);
  // One hit-scan shot of `bot` from the muzzle at the target with the bot's spread: the player is
  // hurt through his damage entry, another enemy through its hub; the shot is traced.
  static void HitScanShot(const Ref<BotNetwork>& bot, const Ref<Transform>& Muzzle, const Ref<Transform>& Target,
                          int layerHit, RaycastHit& hit);

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  Routine Attack();
};
