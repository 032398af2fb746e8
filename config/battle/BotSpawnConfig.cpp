// Spawn entries: the battle counts clones down, and kill handlers ask which statistics
// an entry's unit stands for.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

Ref<BotSpawnConfig> BotSpawnConfig::Clone() const {
  return New<BotSpawnConfig>(*this);  // BotExtend stays shared
}

Ref<EnemyStats> BotSpawnConfig::GetEnemyStats(int32_t botId, const List<Ref<EnemyStats>>& enemyStats) const {
  if (!BotExtend.IsNull() && BotExtend->Type != 0) return BotExtend;
  if (enemyStats.IsNull()) return nullptr;
  for (const auto& stats : *enemyStats)
    if (stats->Id == botId) return stats;
  return nullptr;
}

int32_t BotSpawnConfig::GetBotType(int32_t botId, const List<Ref<EnemyStats>>& enemyStats) const {
  if (!BotExtend.IsNull() && BotExtend->Type != 0) return BotExtend->Type;
  if (enemyStats.IsNull()) return 0;
  for (const auto& stats : *enemyStats)
    if (stats->Id == botId) return stats->Type;
  return 0;
}

}  // namespace Korvane::ConfigData::Models
