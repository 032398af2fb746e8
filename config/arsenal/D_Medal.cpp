/*
 * Fills a medal record with its icon name, bonuses and count.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

D_Medal::D_Medal(uint8_t id, Str iconName, int32_t bonusBattleScore, int32_t bonusCash, int32_t bonusGoldDust,
                 int32_t bonusEXP, int32_t count) {
  // The id is one byte wide, so a larger integer wraps: 256 becomes 0.
  this->Id = id;
  this->IconName = std::move(iconName);
  this->BonusBattleScore = bonusBattleScore;
  this->BonusCash = bonusCash;
  this->BonusGoldDust = bonusGoldDust;
  this->BonusEXP = bonusEXP;
  this->Count = count;
}

}  // namespace Korvane::ConfigData::Models
