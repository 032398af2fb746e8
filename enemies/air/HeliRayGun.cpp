/*
 * Turns one ray into damage: FireRay casts from a muzzle and passes a hit to ProcessBulletsHit,
 * which chooses by the struck collider between the player and another bot. The shooter's stats,
 * reached through Stats(), set the player's damage and can rule out the other bot. The latch
 * isHitedTarget is set here but cleared by the derived gun, as HeliSHShoot does when a pass
 * starts.
 */
#include "enemies/air/HeliRayGun.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/BattleRandom.h"
#include "battle/flow/StateController.h"
#include "config/gen/battle_maps.h"
#include "config/gen/server.h"
#include "enemies/air/AirPlaneMoveBase.h"

Ref<HeliRayGun::EnemyStats> HeliRayGun::Stats() const {
  if (!bot || !bot->state) return {};
  return bot->state->enemyStats;
}

int32_t HeliRayGun::GetDamageReduce(int32_t slot, int32_t dmg) { return TUtilities::GetDamageReduce(slot, dmg); }

void HeliRayGun::FireRay(const Ref<Transform>& muzzle) {
  if (!muzzle || !Physics::Raycast(muzzle->Position(), muzzle->Forward(), bulletHit, 1000, layerHit)) return;
  AirPlaneMoveBase::ShowImpact(bulletHitEffect, bulletHit.point);
  ProcessBulletsHit(bulletHit);
}

void HeliRayGun::ProcessBulletsHit(const RaycastHit& hit) {
  // Once the player is hit, later bullets of the pass stop here: no damage to anyone and no Fire
  // message, though FireRay still shows their impacts.
  if (isHitedTarget || !hit.collider) return;
  Ref<EnemyStats> stats = Stats();
  if (hit.collider->CompareTag("Player")) {
    isHitedTarget = true;
    if (stats) {
      // Stats() is null without a bot, so inside this branch bot can be read without a test of its
      // own.
      const int32_t raw = TruncToInt32(BattleRandom::Source().Range(stats->damageMinPercent, stats->damageMaxPercent));
      // The body scale, the turret's armour, at least 1, the tutorial's last-hit rule: the shared
      // enemy hit on the player.
      TUtilities::ProcessBulletsHitNonRaycast(raw, bot->Profile ? bot->Profile->CurrentHouseID : 0);
    }
  } else if (!(stats && stats->findPlayerOnly)) {
    TUtilities::ProcessBulletHitOnBot(hit, bot, true, true);
  }
  if (bot) bot->Fire.Publish();
}
