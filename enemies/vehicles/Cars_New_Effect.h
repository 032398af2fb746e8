#pragma once
// The generic effect of movers on VehicleMovementBase: a death reaches the mover; an electric hit
// does not stop it.
#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/VehicleMovementBase.h"

class Cars_New_Effect : public CarEffectBase {
 public:
  Ref<VehicleMovementBase> moveSc;

  void MoveScriptDead(bool isByGun) override {
    if (moveSc) moveSc->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {}
  void MoveScriptRestartVehical() override {}
};
