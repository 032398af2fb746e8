#pragma once
// The circling fighter: the piston planes' circuit with gun runs only (aimed 5 units above the
// player), never in a formation. Shot down by gunfire it dives to the ground. Main loop only.
#include "enemies/air/CirclingPlaneMove.h"

class BF109zEffect;

class BF109zMove : public CirclingPlaneMove {
 public:
  Ref<BF109zEffect> effectSc;

 protected:
  float GunAimHeight() const override { return 5; }
  Ref<AirPlaneEffectBase> CrashEffect() const override;
  void CheckEffect() override;
};

class BF109zEffect : public CirclingPlaneEffect {
 public:
  Ref<BF109zMove> moveSc;

 protected:
  Ref<CirclingPlaneMove> Mover() const override { return moveSc; }
  void CheckMover() override { TUtilities::CheckInput(moveSc, GetGameObject(), "BF109zMove"); }
};
