/*
 * Stores four float values in first-pair, second-pair order.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

BattleReward::BattleReward(float a1, float b1, float a2, float b2) : A1(a1), B1(b1), A2(a2), B2(b2) {}

}  // namespace Korvane::ConfigData::Models
