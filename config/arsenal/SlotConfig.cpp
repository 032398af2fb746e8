/*
 * Fills the settings of a slot game: gold amounts, three arrays and a jackpot value.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SlotConfig::SlotConfig(int32_t spinGold, int32_t defaultGold, int32_t requireGold, Array<float> winRates,
                       Array<int32_t> rewards, Array<int32_t> bets, int32_t spinAdmob, float jackpot) {
  this->SpinGold = spinGold;
  this->DefaultGold = defaultGold;
  this->RequireGold = requireGold;
  // The arrays are moved in separately, and their lengths are not compared with each other.
  this->WinRates = std::move(winRates);
  this->Rewards = std::move(rewards);
  this->Bets = std::move(bets);
  this->SpinAdmob = spinAdmob;
  this->Jackpot = jackpot;
}

}  // namespace Korvane::ConfigData::Models
