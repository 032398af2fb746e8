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

BotSpawnConfig::BotSpawnConfig(int32_t statId, int32_t weightCount, int32_t idleCount, int32_t bossCount,
                               int32_t subBossCount, int32_t timeSpawn,
                               Ref<::Korvane::ConfigData::Models::EnemyStats> botExtend, int32_t activeAfterDie,
                               int32_t respawnAfterDie, int32_t spawnRateBase, int32_t spawnRateStep,
                               int32_t bigBossCount, int32_t occultBossCount, int32_t assassinBossCount,
                               int32_t specialBossCount, int32_t uncannyBossCount, int32_t friendCount,
                               int32_t needPoint, int32_t findPlayerCount, int32_t houseIndex) {
  this->StatId = statId;
  this->WeightCount = weightCount;
  this->IdleCount = idleCount;
  this->BossCount = bossCount;
  this->SubBossCount = subBossCount;
  this->TimeSpawn = timeSpawn;
  this->BotExtend = std::move(botExtend);
  this->ActiveAfterDie = activeAfterDie;
  this->RespawnAfterDie = respawnAfterDie;
  this->SpawnRateBase = spawnRateBase;
  this->SpawnRateStep = spawnRateStep;
  this->BigBossCount = bigBossCount;
  this->OccultBossCount = occultBossCount;
  this->AssassinBossCount = assassinBossCount;
  this->SpecialBossCount = specialBossCount;
  this->UncannyBossCount = uncannyBossCount;
  this->FriendCount = friendCount;
  this->NeedPoint = needPoint;
  this->FindPlayerCount = findPlayerCount;
  this->HouseIndex = houseIndex;
}

}  // namespace Korvane::ConfigData::Models
