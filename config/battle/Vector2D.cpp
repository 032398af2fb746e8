// Field constructor of Vector2D.
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

Vector2D::Vector2D(float x, float y) {
  this->x = x;
  this->y = y;
}

}  // namespace Korvane::ConfigData::Models
