/*
 * Stores a float range as given, without ordering the bounds.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

FRangeConfig::FRangeConfig(float min, float max) {
  this->Min = min;
  this->Max = max;
}

}  // namespace Korvane::ConfigData::Models
