/*
 * Builds an armor record by delegating the first four arguments to a shorter constructor, then
 * setting Ad and Rate.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

ArmorInfo::ArmorInfo(int32_t armorID, int32_t level, ::Korvane::ConfigData::Enums::ArmorState armorState,
                     DateTime upgradeTime, int32_t ad, float rate)
    : ArmorInfo(armorID, level, armorState, upgradeTime) {
  this->Ad = ad;
  this->Rate = rate;
}

}  // namespace Korvane::ConfigData::Models
