#pragma once
// A ground marker that answers whether an enemy stands inside it: a live enemy (not a friend, not
// one of the kinds that are never aimed at) closer to its centre than half its current scale.
// Each time it is shown it grows from nothing to its full size in half a second. Main loop only.
#include "engine/loop/Engine.h"

class C_RangeDamage : public Component {
 public:
  float rangeAttackValue = 5;

  bool HaveBotInRange() const;

 protected:
  void OnEnable() override;
};
