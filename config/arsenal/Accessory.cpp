/*
 * Builds an Accessory from its kind and its list of upgrade steps; the constructor stores both as
 * given and validates neither.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

Accessory::Accessory(::Korvane::ConfigData::Enums::AccessoryType accessoryType,
                     List<Ref<::Korvane::ConfigData::Models::AccessoryUpgradeInfo>> accessoryUpgradeInfos) {
  this->AccessoryType = accessoryType;
  this->AccessoryUpgradeInfos = std::move(accessoryUpgradeInfos);
}

}  // namespace Korvane::ConfigData::Models
