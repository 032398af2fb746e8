/*
 * Builds a booster record from a type, an amount and a state, without checking that the three
 * agree.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

BoosterInfo::BoosterInfo(::Korvane::ConfigData::Enums::BoosterType boosterType, int32_t amount,
                         ::Korvane::ConfigData::Enums::BoosterState boosterState) {
  this->BoosterType = boosterType;
  this->Amount = amount;
  this->BoosterState = boosterState;
}

}  // namespace Korvane::ConfigData::Models
