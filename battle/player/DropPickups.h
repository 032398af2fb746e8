#pragma once
// What the player's rig needs of the battle's drop manager, which sits above it: the pickups it
// hands out without a shot (rewards picked up at once, tickets, boosters, ammunition), which the
// shooter hears while it is enabled, and the dropped pickups fire assist may open fire on. Served
// by the drop manager; with none in the battle there is nothing to hear and nothing dropped.
#include <vector>

#include "base/Seam.h"
#include "engine/loop/Engine.h"

class PlayerShooter;

class DropPickups : public Seam<DropPickups> {
 public:
  virtual ~DropPickups() = default;
  // Adds the shooter's four handlers to the battle's drop manager and gives the manager back,
  // or none when the battle has none.
  virtual Ref<Component> Listen(PlayerShooter& shooter) = 0;
  // Takes them off the manager Listen gave.
  virtual void Unlisten(PlayerShooter& shooter, const Ref<Component>& manager) = 0;
  // The objects dropped by the map's drop packages, in package order.
  virtual std::vector<Ref<GameObject>> MapDrops() = 0;
  // The objects dropped by the supporters' packages, in package order; none unless the first
  // package has dropped something.
  virtual std::vector<Ref<GameObject>> SupportDrops() = 0;
};
