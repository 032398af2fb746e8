#pragma once
// The effects of vehicles that drive on a mover not their own: the speed-state mover or the car
// bomb. They only join the shared damage and death handling to that mover.
#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/Cars_New_Effect.h"
#include "enemies/vehicles/SuicideVehicle.h"
#include "enemies/vehicles/VehicleMovementBase.h"
#include "enemies/vehicles/WreckEffect.h"

// The armoured carrier on the speed-state mover: its shadow shows from each set-up until its
// death; both deaths reach the mover as by rocket and look alike.
class Xe_BTR60_Effect : public WreckEffect<VehicleMovementBase> {
 public:
  Xe_BTR60_Effect() : WreckEffect(false) {}
  void InitiBot() override;

 protected:
  void Wreck(bool byGun) override;
};

// The pickup: the generic mover's effect, a kind of its own for its template to name.
class Toyota_Hilux_Effect : public Cars_New_Effect {};

// The car bomb: death, stop and restart reach its mover.
class Toyota_Efffect : public DeathForwarder<SuicideVehicle> {};
