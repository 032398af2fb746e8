/*
 * Registers dropped weapons by player id and sends both replacement and expiry through
 * RemoveItemPickup, which forgets the entry before destroying its object.
 */
#include "battle/flow/PickupManager.h"

Ref<PickupManager> PickupManager::Instance() {
  if (!_Instance) _Instance = FindObjectOfType<PickupManager>();
  return _Instance;
}

void PickupManager::OnDestroy() {
  if (_Instance.Get() == this) _Instance = nullptr;
}

void PickupManager::AddPickup(int32_t id, const Ref<RemoteWeapon>& weapon) {
  RemoveItemPickup(id);
  weaponPickup->Set(id, weapon);
  StartCoroutine(WaitAndDestroy(id));
}

void PickupManager::RemoveItemPickup(int32_t userId) {
  const Ref<RemoteWeapon>* held = weaponPickup->Find(userId);
  if (!held) return;
  // Copied out because held points into the map, and the entry it names goes with the Remove
  // below.
  Ref<RemoteWeapon> weapon = *held;
  weaponPickup->Remove(userId);
  if (weapon) Destroy(weapon->GetGameObject());
}

Routine PickupManager::WaitAndDestroy(int32_t id) {
  co_await wait;
  RemoveItemPickup(id);
}
