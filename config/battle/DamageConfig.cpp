// Field constructor of DamageConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Six floats in a row, told apart only by position. They are stored as given, so a zero or
// negative scale is neither rejected nor replaced.
DamageConfig::DamageConfig(float headScale, float bodyScale, float autopodiumScale, float eyeScale, float heartScale,
                           float birdScale) {
  this->HeadScale = headScale;
  this->BodyScale = bodyScale;
  this->AutopodiumScale = autopodiumScale;
  this->EyeScale = eyeScale;
  this->HeartScale = heartScale;
  this->BirdScale = birdScale;
}

}  // namespace Korvane::ConfigData::Models
