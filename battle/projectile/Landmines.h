#pragma once
// A mine a tank throws at the player's position. Each mine is an enemy bot of its own, with its
// hub, health and statistics: it flies a curve that touches the ground twice, shows its danger
// zone, and five seconds after landing explodes with its own ammunition. Hit while it flies, it is
// knocked away from the player, hops, and goes off after the same fuse. The throw is the launcher
// grenade's, with a mine's shape: flatter arcs that touch down at half and four fifths of the
// flight, no spin, a longer fuse, and no puff when it is killed. Main loop only.
#include "battle/projectile/Grenade_Launcher_Move.h"

class Landmines : public Grenade_Launcher_Move {
 public:
  static constexpr ThrowProfile kMineThrow{0.5f, 0.8f, {0.4f, 0.1f, 0.05f}, {0, 0, 0}, 5, false};
  Landmines() { profile = kMineThrow; }
};
