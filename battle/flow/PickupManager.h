#pragma once
// The weapons other players dropped, kept as pickups: at most one per player id, each removed
// 15 s after it was registered. A newer weapon under the same id replaces the older one at once;
// the older registration's timer still runs and removes whatever the id holds when it fires.
// Main loop only.
#include <cstdint>

#include "base/Collections.h"
#include "battle/flow/RemoteWeapon.h"
#include "engine/loop/Engine.h"

class PickupManager : public Component {
 public:
  static constexpr float kLifetime = 15;

  bool WeaponDrop = false;
  WaitForSeconds wait{kLifetime};
  Map<int32_t, Ref<RemoteWeapon>> weaponPickup = NewMap<int32_t, Ref<RemoteWeapon>>();

  // The registry held, or else the first one found in the loaded scenes (then held).
  static Ref<PickupManager> Instance();
  void AddPickup(int32_t id, const Ref<RemoteWeapon>& weapon);
  // Destroys the weapon registered under the id, if any, and forgets it.
  void RemoveItemPickup(int32_t userId);

 protected:
  void OnDestroy() override;

 private:
  Routine WaitAndDestroy(int32_t id);
  static inline Ref<PickupManager> _Instance;
};
