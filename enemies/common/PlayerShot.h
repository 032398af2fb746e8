#pragma once
// One aimed shot of an enemy at the local player without a ray: a pooled impact shown 3 m short
// of the player toward the shooter, at the player's height, then the hit roll on the player.
#include "battle/flow/BotNetwork.h"

namespace PlayerShot {
// Nothing but the hit roll without an impact template or a local player.
void ImpactAndHit(const Ref<BotNetwork>& shooter, const Ref<GameObject>& impact, Vector3 from, float damageFactor);
}  // namespace PlayerShot
