/*
 * Fills a record of six integer lists, moved in one by one. All six have the same type, so a call
 * with two of them swapped still compiles; the shoreHold pair comes last.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

WeaponTypeConfig::WeaponTypeConfig(List<int32_t> primaries, List<int32_t> secondaries, List<int32_t> tertiaries,
                                   List<int32_t> golds, List<int32_t> shoreHoldPrimaries,
                                   List<int32_t> shoreHoldSecondaries) {
  this->Primaries = std::move(primaries);
  this->Secondaries = std::move(secondaries);
  this->Tertiaries = std::move(tertiaries);
  this->Golds = std::move(golds);
  this->ShoreHoldPrimaries = std::move(shoreHoldPrimaries);
  this->ShoreHoldSecondaries = std::move(shoreHoldSecondaries);
}

}  // namespace Korvane::ConfigData::Models
