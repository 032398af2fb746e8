/*
 * Builds an AccessoryPoint from three float arrays of one type, which are told apart by their
 * position alone.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

AccessoryPoint::AccessoryPoint(Array<float> qualityLevel, Array<float> starLevel, Array<float> type) {
  this->QualityLevel = std::move(qualityLevel);
  this->StarLevel = std::move(starLevel);
  this->Type = std::move(type);
}

}  // namespace Korvane::ConfigData::Models
