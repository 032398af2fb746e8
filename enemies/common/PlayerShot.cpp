/*
 * Shows the impact of an aimed shot in front of the local player, then processes the hit, which
 * does not depend on whether an impact could be shown.
 */
#include "enemies/common/PlayerShot.h"

#include "battle/enemy/TUtilities.h"
#include "battle/flow/PlayerManager.h"
#include "battle/pool/ObjectPool.h"

void PlayerShot::ImpactAndHit(const Ref<BotNetwork>& shooter, const Ref<GameObject>& impact, Vector3 from,
                              float damageFactor) {
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (impact && pool && PlayerManager::myPlayer) {
    const Vector3 player = PlayerManager::myPlayer->Position();
    // When the pool gives nothing, only the mark is skipped.
    if (Ref<GameObject> mark = pool->PopFromPool(impact, false, true))
      mark->GetTransform()->SetPosition(TUtilities::GetPosBetween2Point(player, from, 3, 0, 0));
  }
  TUtilities::ProcessBulletsHitNonRaycast(shooter, damageFactor);
}
