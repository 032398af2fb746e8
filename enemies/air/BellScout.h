#pragma once
// The scout helicopter's mover and effect, kept as placeholders: the kind has no flight or death
// of its own yet, so each of their steps reports that it is not implemented (once per object, as
// the mover's steps run every frame) and does nothing else. Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"

// Reports each step of a placeholder once.
class NotImplementedSteps {
 public:
  void Report(const char* step);

 private:
  std::vector<const char*> reported_;
};

class BellScoutMove : public AirPlaneMoveBase {
 public:
  void SetState() override { steps_.Report("BellScoutMove.SetState"); }
  void StateAction() override { steps_.Report("BellScoutMove.StateAction"); }

 private:
  NotImplementedSteps steps_;
};

class BellScoutEffect : public AirPlaneEffectBase {
 public:
  void InitiBot() override { steps_.Report("BellScoutEffect.InitiBot"); }
  void botDieByGun() override { steps_.Report("BellScoutEffect.botDieByGun"); }
  void botDieByRocket() override { steps_.Report("BellScoutEffect.botDieByRocket"); }

 private:
  NotImplementedSteps steps_;
};
