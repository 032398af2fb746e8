// Blast rings are plain values; a clone copies the four numbers.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

Ref<RadiusDamageArea> RadiusDamageArea::Clone() const {
  auto clone = New<RadiusDamageArea>();
  clone->Damage = Damage;
  clone->Radius = Radius;
  clone->PVEDamage = PVEDamage;
  clone->ZDRadius = ZDRadius;
  return clone;
}

}  // namespace Korvane::ConfigData::Models
