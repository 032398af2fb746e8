#include "config/gen/Records.h"

Korvane::ConfigData::Models::EloPairInfo::EloPairInfo(uint8_t matchResult, int32_t enemyElo) : EloPairInfo() {
  this->MatchResult = matchResult;
  this->EnemyElo = enemyElo;
}

// Two results are the same result whatever the opponents' ratings.
bool Korvane::ConfigData::Models::EloPairInfo::Equals(const ::Korvane::ConfigData::Models::EloPairInfo& other) const {
  return MatchResult == other.MatchResult;
}
