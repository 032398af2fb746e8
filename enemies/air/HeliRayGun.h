#pragma once
// What the two older helicopter guns share: a ray-cast bullet from a muzzle along its forward axis
// and what its hit does. The player takes at most one hit per pass (the latch isHitedTarget),
// reduced by the armour of the player's turret; another enemy in the line of fire takes the
// shooter's bot damage unless the shooter only looks for the player; every processed bullet is
// announced on the shooter's Fire. Main loop only.
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class HeliRayGun : public Component {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  Ref<BotNetwork> bot;
  Ref<GameObject> bulletHitEffect;
  int layerHit = 0;
  int layerKill = 0;
  RaycastHit bulletHit;
  bool isHitedTarget = false;

  Ref<EnemyStats> Stats() const;
  void ProcessBulletsHit(const RaycastHit& hit);
  // The armour of the player's turret against one hit; both arguments are ignored.
  static int32_t GetDamageReduce(int32_t slot, int32_t dmg);

 protected:
  // One bullet from `muzzle`: 1000 units along its forward against layerHit; on a hit, the pooled
  // impact at the hit point and the hit processed.
  void FireRay(const Ref<Transform>& muzzle);
  bool BotDead() const { return !bot || bot->Dead; }
  static bool Shown(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveSelf(); }
  static void Show(const Ref<Transform>& t, bool shown) {
    if (t) t->GetGameObject()->SetActive(shown);
  }
};
