#pragma once
// The vehicle effect of a mover that needs nothing of its own: death, stop and restart go to the
// mover's OnDead, StopVehical and RestartVehical.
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
