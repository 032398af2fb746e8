/*
 * Stores three coordinates as given, with no scaling or normalising.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

Vector3D::Vector3D(float x, float y, float z) {
  this->x = x;
  this->y = y;
  this->z = z;
}

}  // namespace Korvane::ConfigData::Models
