/*
 * Stores seven float settings for stars, wins and losses unchanged.
 */
#include "config/gen/battle_tuning.h"

namespace Korvane::ConfigData::Models {

// star0 is the fourth argument, after star3.
StarConfig::StarConfig(float star1, float star2, float star3, float star0, float win, float lose, float starIncrease)
    : Star1(star1), Star2(star2), Star3(star3), Star0(star0), Win(win), Lose(lose), StarIncrease(starIncrease) {}

}  // namespace Korvane::ConfigData::Models
