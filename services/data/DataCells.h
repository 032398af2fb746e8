#pragma once
// The list cells that the accessory and ticket screens hand to the data manager when they set or
// clear an item's new-item marker: only the key of the item they show.
#include <cstdint>

#include "base/Base.h"

struct AccessoryCellDto {
  Str ObjectID;
};

struct BoosterCellDto {
  int32_t ID = 0;
};
