#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

Material::Material(int32_t id, Str name, Str description,
                   Ref<::Korvane::ConfigData::Models::MaterialAttribute> materialAttribute,
                   Map<int32_t, Ref<::Korvane::ConfigData::Models::BuyInfo>> buyInfoWithLevel, Str model, bool hide) {
  this->Id = id;
  this->Name = std::move(name);
  this->Description = std::move(description);
  this->MaterialAttribute = std::move(materialAttribute);
  this->BuyInfoWithLevel = std::move(buyInfoWithLevel);
  this->Model = std::move(model);
  this->Hide = hide;
}

Ref<BuyInfo> Material::GetBuyInfoByLevel(int32_t level) const {
  Ref<::Korvane::ConfigData::Models::BuyInfo> result;
  if (!BuyInfoWithLevel) return result;
  for (auto entry : *BuyInfoWithLevel) {
    if (entry.Key <= level) result = entry.Value;
  }
  return result;
}

int32_t Material::GetGoldUpgradeItemWithLevel(int32_t level) const {
  int32_t result = 0;
  if (!GoldUpgradeItemWithLevel) return result;
  for (auto entry : *GoldUpgradeItemWithLevel) {
    if (entry.Key <= level) result = entry.Value;
  }
  return result;
}

}  // namespace Korvane::ConfigData::Models
