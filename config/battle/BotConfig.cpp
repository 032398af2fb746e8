// Field constructor of BotConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// The rank bounds are stored unchecked: a botMinRank above botMaxRank goes through, and so does a
// botRankUpStep of 0.
BotConfig::BotConfig(float threatenAngleShot, int32_t botSilencerPercent, int32_t botMinRank, int32_t botMaxRank,
                     int32_t botRankUpStep) {
  this->ThreatenAngleShot = threatenAngleShot;
  this->BotSilencerPercent = botSilencerPercent;
  this->BotMinRank = botMinRank;
  this->BotMaxRank = botMaxRank;
  this->BotRankUpStep = botRankUpStep;
}

}  // namespace Korvane::ConfigData::Models
