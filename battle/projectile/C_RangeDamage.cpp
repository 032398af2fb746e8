/*
 * Scales a ground marker up on every enable and tests the manager's bots against it. The test
 * reads the scale of the moment, so the reach starts at zero and widens while the tween runs.
 */
#include "battle/projectile/C_RangeDamage.h"

#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "engine/tween/Tween.h"

namespace {
bool NeverInRange(int32_t enemyId) { return enemyId == 58 || enemyId == 61 || enemyId == 159 || enemyId == 171; }
}  // namespace

void C_RangeDamage::OnEnable() {
  const Ref<Transform>& self = GetTransform();
  // A tween left over from an earlier enable would go on writing the scale beside the new one.
  Tween::Kill(GetGameObject());
  self->SetLocalScale(Vector3::Zero());
  Tween::Scale(GetGameObject(), Vector3::One() * rangeAttackValue, 0.5f);
}

bool C_RangeDamage::HaveBotInRange() const {
  Ref<BotManager> manager = BotManager::Instance();
  if (!manager) return false;
  const Vector3 centre = GetTransform()->Position();
  // A fully grown marker of 5 reaches 2.5, and a bot exactly 2.5 away is outside.
  const float reach = GetTransform()->LocalScale().x / 2;
  // Nearly every bot is outside the marker: the distance is asked first.
  for (const Ref<BotNetwork>& bot : manager->Bots) {
    if (!bot || bot->Dead) continue;
    if (!((bot->GetTransform()->Position() - centre).SqrMagnitude() < reach * reach)) continue;
    if (!bot->GetGameObject()->ActiveInHierarchy()) continue;
    Ref<Korvane::ConfigData::Models::EnemyStats> kind = bot->Kind();
    if (kind && !kind->IsFriend && !NeverInRange(kind->Id)) return true;
  }
  return false;
}
