// Field constructor of QualityConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

QualityConfig::QualityConfig(Array<int32_t> android, Array<int32_t> iOS) {
  this->Android = std::move(android);
  this->IOS = std::move(iOS);
}

}  // namespace Korvane::ConfigData::Models
