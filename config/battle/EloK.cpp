#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

EloK::EloK(int32_t rankPoint, int32_t kWin, int32_t kLost, int32_t kDraw, int32_t lastManStandingBonus,
           int32_t championBonus)
    : RankPoint(rankPoint),
      KWin(kWin),
      KLost(kLost),
      KDraw(kDraw),
      LastManStandingBonus(lastManStandingBonus),
      ChampionBonus(championBonus) {}

int32_t EloK::CompareTo(const EloK& other) const { return RankPoint - other.RankPoint; }

bool EloK::Equals(const EloK& other) const { return RankPoint == other.RankPoint; }

}  // namespace Korvane::ConfigData::Models
