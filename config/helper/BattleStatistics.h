#pragma once
// What the live player record needs of the running battle's statistics: counting a fired rocket.
// The battle installs the statistics it keeps in Config::PlayerStats when it makes them, and
// removes them when it drops them; outside a battle nothing is installed.
#include "base/Seam.h"

class BattleStatistics : public Seam<BattleStatistics> {
 public:
  virtual ~BattleStatistics() = default;
  // Counts one fired rocket.
  virtual void UpdateFireRocket() = 0;
};
