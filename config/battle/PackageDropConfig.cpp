// Field constructor of PackageDropConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// dropRate sits among four integers; in an ordinary call a rate of 0.25 passed one place early, as
// score, is truncated to 0 instead of being rejected.
PackageDropConfig::PackageDropConfig(int32_t startTime, int32_t death, int32_t score, float dropRate, int32_t hideTime,
                                     Array<Ref<::Korvane::ConfigData::Models::DropItem>> dropItems) {
  this->StartTime = startTime;
  this->Death = death;
  this->Score = score;
  this->DropRate = dropRate;
  this->HideTime = hideTime;
  this->DropItems = std::move(dropItems);
}

}  // namespace Korvane::ConfigData::Models
