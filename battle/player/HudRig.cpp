/*
 * Looks up the local player's shooter and inventory for a caller to hold, and ties a listener to
 * spawns.
 */
#include "battle/player/HudRig.h"

#include "battle/flow/PlayerManager.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerShooter.h"

// Both parts are filled or neither is, so testing the result covers half-built players too.
HudRig HudRig::Current() {
  HudRig rig;
  Ref<LocalPlayer> player = PlayerManager::GetLocalPlayer();
  if (!player || !player->PlayerShooter || !player->PlayerInventory) return rig;
  rig.shooter = player->PlayerShooter.Shared();
  rig.inventory = player->PlayerInventory.Shared();
  return rig;
}

// Without a player manager nothing is linked.
bool HudRig::FollowSpawns(const VelmorFW::EventDriven::Delegate<void(Ref<Transform>)>& listener, bool on) {
  Ref<PlayerManager> players = Component::FindObjectOfType<PlayerManager>();
  if (!players) return false;
  if (on)
    players->SocketO_LocalSpawn.AddListener(listener);
  else
    players->SocketO_LocalSpawn.RemoveListener(listener);
  return true;
}
