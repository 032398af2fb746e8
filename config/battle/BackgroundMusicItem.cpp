// Field constructor of BackgroundMusicItem.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// timeOn comes before timeLife; both are floats, so swapping them raises no error.
BackgroundMusicItem::BackgroundMusicItem(int32_t index, float timeOn, float timeLife) {
  this->Index = index;
  this->TimeOn = timeOn;
  this->TimeLife = timeLife;
}

}  // namespace Korvane::ConfigData::Models
