// The rating input of a battle and the rating change computed from it.
#include <cmath>

#include "config/gen/battle_tuning.h"
#include "config/gen/server.h"

// The Elo update of base 10 and scale EloAdvantaged, summed over the opponents of the battle.
// Single-precision throughout, as the server computes it, except the powers, which are taken in
// double and narrowed; the final sum is cut toward zero.
int32_t Korvane::ConfigData::Models::EloBattleInfo::GetEloChanged(
    const Ref<::Korvane::ConfigData::Models::EloConfig>& eloConfig, bool isLastManstanding, bool isChampion) const {
  if (Pairs.IsNull() || Pairs->empty() || eloConfig.IsNull()) return 0;
  const auto tier = eloConfig->GetTierOfElo(MyElo);
  const float advantaged = static_cast<float>(eloConfig->EloAdvantaged);
  auto strength = [advantaged](int32_t elo) {
    const float exponent = static_cast<float>(elo) / advantaged;
    return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
  };
  const float mine = strength(MyElo);
  float sum = 0.0f;
  for (const auto& pair : *Pairs) {
    const float expected = mine / (mine + strength(pair.EnemyElo));
    float k = 20.0f;
    float score = 0.0f;
    switch (static_cast<::Korvane::ConfigData::Enums::EloResult>(pair.MatchResult)) {
      case ::Korvane::ConfigData::Enums::EloResult::Win:
        k = static_cast<float>(tier.KWin);
        score = 1.0f;
        break;
      case ::Korvane::ConfigData::Enums::EloResult::Lost:
        k = static_cast<float>(tier.KLost);
        score = 0.0f;
        break;
      case ::Korvane::ConfigData::Enums::EloResult::Draw:
      case ::Korvane::ConfigData::Enums::EloResult::NotCount:
        k = static_cast<float>(tier.KDraw);
        score = 0.5f;
        break;
      default:  // no result recorded: a fixed factor and a lost game
        break;
    }
    const float change = (score - expected) * k;
    sum = sum + change;
  }
  if (isLastManstanding) sum = sum + static_cast<float>(tier.LastManStandingBonus);
  if (isChampion) sum = sum + static_cast<float>(tier.ChampionBonus);
  return TruncToInt32(sum);
}

// Two results are the same result whatever the opponents' ratings.
bool Korvane::ConfigData::Models::EloPairInfo::Equals(const ::Korvane::ConfigData::Models::EloPairInfo& other) const {
  return MatchResult == other.MatchResult;
}
