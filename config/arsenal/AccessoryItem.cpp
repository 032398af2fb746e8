/*
 * Builds an AccessoryItem in one call from its shop data, its four attribute sets and the ids of
 * its weapons.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The four attribute handles share one type and go from common to legend, and goldPrice, cashPrice
// and type are plain integers in a row. The compiler cannot catch a swap within either group, so
// check the order at each call.
AccessoryItem::AccessoryItem(int32_t id, Str name, int32_t levelUnlock, Str model, bool active, bool lock,
                             int32_t goldPrice, int32_t cashPrice, int32_t type,
                             Ref<::Korvane::ConfigData::Models::AccessoryAttribute> common,
                             Ref<::Korvane::ConfigData::Models::AccessoryAttribute> rare,
                             Ref<::Korvane::ConfigData::Models::AccessoryAttribute> epic,
                             Ref<::Korvane::ConfigData::Models::AccessoryAttribute> legend, List<int32_t> weaponIds) {
  this->Id = id;
  this->Name = std::move(name);
  this->LevelUnlock = levelUnlock;
  this->Model = std::move(model);
  this->Active = active;
  this->Lock = lock;
  this->GoldPrice = goldPrice;
  this->CashPrice = cashPrice;
  this->Type = type;
  this->Common = std::move(common);
  this->Rare = std::move(rare);
  this->Epic = std::move(epic);
  this->Legend = std::move(legend);
  this->WeaponIds = std::move(weaponIds);
}

}  // namespace Korvane::ConfigData::Models
