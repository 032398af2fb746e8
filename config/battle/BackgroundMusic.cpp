// Field constructor of BackgroundMusic.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// index and startIndex are neighbouring integers, and timeOn and repeat neighbouring floats, so
// mind their order. An item list is kept even when on is false.
BackgroundMusic::BackgroundMusic(bool on, float timeOn, float repeat, int32_t index, int32_t startIndex,
                                 List<Ref<::Korvane::ConfigData::Models::BackgroundMusicItem>> backgroundMusicItems) {
  this->On = on;
  this->TimeOn = timeOn;
  this->Repeat = repeat;
  this->Index = index;
  this->StartIndex = startIndex;
  this->BackgroundMusicItems = std::move(backgroundMusicItems);
}

}  // namespace Korvane::ConfigData::Models
