#pragma once
// The bandits. BotBanditMoveAnim rides and attacks from its carrier as the root-motion base does,
// and nothing more.
#include "enemies/infantry/HumanMoveBase_Plus.h"

class BotBanditMoveAnim : public HumanMoveBase_Plus {
 public:
  int ShootTypeHash = 0, MovingHash = 0, DeadHash = 0;
};
