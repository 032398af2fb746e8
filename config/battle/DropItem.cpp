// Field constructor of DropItem.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// levelMin and levelMax are stored without checking their order, and noDrop does not clear chance
// or amount, which keep the values passed.
DropItem::DropItem(Str name, int32_t count, int32_t weight, int32_t amount, bool noDrop, float chance, int32_t max,
                   int32_t levelMin, int32_t levelMax) {
  this->Name = std::move(name);
  this->Count = count;
  this->Weight = weight;
  this->Amount = amount;
  this->NoDrop = noDrop;
  this->Chance = chance;
  this->Max = max;
  this->LevelMin = levelMin;
  this->LevelMax = levelMax;
}

}  // namespace Korvane::ConfigData::Models
