/*
 * Stores a slowdown amount and its time, both floats.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SkillSlow::SkillSlow(float down, float time) {
  this->Down = down;
  this->Time = time;
}

}  // namespace Korvane::ConfigData::Models
