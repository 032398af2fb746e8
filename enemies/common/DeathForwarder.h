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
  Ref<Mover> moveScript;

  void MoveScriptDead(bool isByGun) override {
    if (moveScript) moveScript->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {
    if (moveScript) moveScript->StopVehical();
  }
  void MoveScriptRestartVehical() override {
    if (moveScript) moveScript->RestartVehical();
  }
};

template <class Mover>
class DeathOnlyForwarder : public CarEffectBase {
 public:
  Ref<Mover> moveScript;

  void MoveScriptDead(bool isByGun) override {
    if (moveScript) moveScript->OnDead(isByGun);
  }
  void MoveScriptStopVehical() override {}
  void MoveScriptRestartVehical() override {}
};
