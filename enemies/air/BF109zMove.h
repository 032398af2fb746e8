#pragma once
// The circling fighter: the solo torpedo bomber's circuit with gun runs only (aimed 5 units above
// the player), never in a formation and never opening bomb doors. Shot down by gunfire it dives to
// the ground. Main loop only.
#include "enemies/air/SwordfishMove.h"

class BF109zEffect;

class BF109zMove : public TorpedoBomberMove {
 public:
  Ref<BF109zEffect> effectSc;

  void CheckInput() override;

 protected:
  float GunAimHeight() const override { return 5; }
  bool DrawsTorpedoRuns() const override { return false; }
};

class BF109zEffect : public TorpedoBomberEffect {
 public:
  Ref<BF109zMove> moveSc;

 protected:
  void Start() override;
};
