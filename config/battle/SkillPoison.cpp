// Field constructor of SkillPoison.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

SkillPoison::SkillPoison(int32_t health, float time) {
  this->Health = health;
  this->Time = time;
}

}  // namespace Korvane::ConfigData::Models
