// Field constructor of MoreTimeConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// Five int-to-int maps come in a row, so order alone keeps them apart. Their key sets are not
// compared, so a key in one may be absent from another.
MoreTimeConfig::MoreTimeConfig(Map<int32_t, int32_t> cashs, Map<int32_t, int32_t> golds, Map<int32_t, int32_t> ads,
                               Map<int32_t, int32_t> times, Map<int32_t, int32_t> countDonwTimes, int32_t maxRespawn) {
  this->Cashs = std::move(cashs);
  this->Golds = std::move(golds);
  this->Ads = std::move(ads);
  this->Times = std::move(times);
  this->CountDonwTimes = std::move(countDonwTimes);
  this->MaxRespawn = maxRespawn;
}

}  // namespace Korvane::ConfigData::Models
