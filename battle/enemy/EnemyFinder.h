#pragma once
// The enemy's target choice, and the decision that ends a patrol leg.
#include "battle/enemy/BotAction.h"
#include "battle/flow/StateController.h"
#include "engine/loop/Engine.h"

class EnemyFinder : public Component {
 public:
  Ref<StateController> controller;
  float cooldown = 0;

  void Setup(const Ref<StateController>& state);
  // Null until searchInterval seconds have passed since the last search, unless forced.
  Ref<Transform> FindTarget(bool forceSearch);
};

// True when the bot has reached its way point; then it stops and chooses the next one. Its
// half-way bookkeeping is shared by every bot whose state uses this decision.
class PatrolStopDecision : public Decision {
 public:
  bool halfDistance = false;
  bool setFullDistance = false;
  float fullDistance = 0;
  bool Decide(StateController& controller) override;
};
