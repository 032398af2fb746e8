#pragma once
// What a battle-screen widget keeps of the local player's rig while it listens to it: the rig's
// shooter and inventory, held until the widget undoes its links, so undoing finds the messages
// even when the rig went first.
#include <memory>

#include "base/Base.h"
#include "framework/Delegate.h"

class PlayerInventory;
class PlayerShooter;
class Transform;

struct HudRig {
  std::shared_ptr<PlayerShooter> shooter;
  std::shared_ptr<PlayerInventory> inventory;

  // The local player's rig, or empty parts while there is none.
  static HudRig Current();
  explicit operator bool() const { return shooter && inventory; }
  // Adds (or with `on` false removes) `listener` on the player manager's local-spawn notice; false
  // when the scene has no player manager.
  static bool FollowSpawns(const VelmorFW::EventDriven::Delegate<void(Ref<Transform>)>& listener, bool on);
};
