/*
 * Stores the scale and ammo count of an explosion effect unchecked.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SkillExplosion::SkillExplosion(float scale, int32_t ammo) {
  this->Scale = scale;
  this->Ammo = ammo;
}

}  // namespace Korvane::ConfigData::Models
