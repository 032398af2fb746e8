#pragma once
// The vehicle effects of movers that need nothing of their own: death, stop and restart go to the
// mover's OnDead, StopVehical and RestartVehical; or, for a vehicle nothing stops, the death only.
#include "enemies/vehicles/CarEffectBase.h"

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
