// Scaled copy of a weak point: health and armour grow with the multiplier, the damage
// multiplier falls with it. Nothing is clamped.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

WeakPointAttribute::WeakPointAttribute(const Ref<WeakPointAttribute>& statBase, int32_t mul) {
  const WeakPointAttribute& b = *statBase;
  auto wrap = [](int32_t base, int32_t m, int32_t step) {
    return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(m) * static_cast<uint32_t>(step));
  };
  Name = b.Name;
  MaxHealth = wrap(b.MaxHealth, mul, b.MaxHealthChange);
  CurrentHealth = b.CurrentHealth;
  Armor = wrap(b.Armor, mul, b.ArmorChange);
  DamageScale = b.DamageScale - b.DamageScaleChange * static_cast<float>(mul);
  Hide = b.Hide;
  ArmorChange = b.ArmorChange;
  MaxHealthChange = b.MaxHealthChange;
  // DamageScaleChange is deliberately left at zero in the copy.
  NoChange = b.NoChange;
  Explosion = b.Explosion;
  Move = b.Move;
  Fire = b.Fire;
  Respawn = b.Respawn;
  TimeRespawn = b.TimeRespawn;
}

}  // namespace Korvane::ConfigData::Models
