/*
 * Stores a point and power pair of floats without relating them.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

PointConfig::PointConfig(float point, float power) {
  this->Point = point;
  this->Power = power;
}

}  // namespace Korvane::ConfigData::Models
