#pragma once
// The vehicle effects of movers that need little of their own: death, stop and restart go to the
// mover's OnDead, StopVehical and RestartVehical; or, for a vehicle nothing stops, the death only;
// or, on the machine effect base (no electric stop), the death with its wreck (WreckEffect).
#include "battle/enemy/TUtilities.h"
#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/WreckEffect.h"

template <class Mover>
class DeathForwarder : public CarEffectBase {
 public:
  Ref<Mover> moveSc;

  void MoveScriptDead(bool isByGun) override {
    if (moveSc) moveSc->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {
    if (moveSc) moveSc->StopVehical();
  }
  void MoveScriptRestartVehical() override {
    if (moveSc) moveSc->RestartVehical();
  }
};

template <class Mover>
class DeathOnlyForwarder : public CarEffectBase {
 public:
  Ref<Mover> moveSc;

  void MoveScriptDead(bool isByGun) override {
    if (moveSc) moveSc->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {}
  void MoveScriptRestartVehical() override {}
};
