/*
 * Builds an Ammo from its fields.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// Parameter types are spelled from the global namespace because members such as AmmoType and
// BuyInfo hide the types of the same name here.
Ammo::Ammo(::Korvane::ConfigData::Enums::AmmoType ammoType,
           List<Ref<::Korvane::ConfigData::Models::AmmoUpgradeInfo>> ammoUpgradeInfos, Str name,
           Ref<::Korvane::ConfigData::Models::BuyInfo> buyInfo, int32_t scaleValue) {
  this->AmmoType = ammoType;
  this->AmmoUpgradeInfos = std::move(ammoUpgradeInfos);
  this->Name = std::move(name);
  this->BuyInfo = std::move(buyInfo);
  this->ScaleValue = scaleValue;
}

}  // namespace Korvane::ConfigData::Models
