// Carried units are counted down per enemy, so a clone owns fresh spawn entries.
#include <utility>
#include "base/Errors.h"

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

Ref<CarryAttribute> CarryAttribute::Clone() const {
  if (BotStatConfig.IsNull()) throw ArgumentNullError("BotStatConfig");
  auto clone = New<CarryAttribute>();
  clone->Time = Time;
  clone->Amount = Amount;
  auto entries = NewList<Ref<::Korvane::ConfigData::Models::BotSpawnConfig>>();
  entries->reserve(BotStatConfig->size());
  for (const auto& entry : *BotStatConfig) entries->push_back(entry->Clone());
  clone->BotStatConfig = entries;
  return clone;
}

}  // namespace Korvane::ConfigData::Models
