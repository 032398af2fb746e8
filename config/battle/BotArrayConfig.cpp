// Field constructor of BotArrayConfig.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

BotArrayConfig::BotArrayConfig(List<Ref<::Korvane::ConfigData::Models::ListStringWrapper>> dataName) {
  this->DataName = std::move(dataName);
}

}  // namespace Korvane::ConfigData::Models
