#pragma once
// The light patrol car with a roof machine gun. It never stops: at every corner it reaches it picks
// a new destination and path and drives on. On the last leg of a path it slows, turns its gun to
// the player and, within 10 units of the corner with the gun on target, fires one burst of two
// hits a second apart; one burst a path. An electric hit does not stop it. Main loop only.
#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/CarMoveBase.h"

class HumveeMove : public CarMoveBase {
 public:
  // The burst starts this near the last corner, with the gun within this many degrees.
  static constexpr float kBurstDistance = 10;
  static constexpr float kGunOnTarget = 3;

  Ref<Transform> wheelBackRota;
  Ref<Transform> machineGun;
  bool isAttacking = false;
  float calculateMoveSpeed = 0;
  float distanceFromMyTransToDesitnation = 0;

  void BotMoveAction() override;
  void SetWheelRota() override;
  // The path to the end destination worked out again while the car drives free.
  void ReCalculatorPath2();
  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  Routine LookAtDestination();
  Routine AttackMachineGun();
};

// Gun and rocket deaths look alike: the wreck and its explosion at the body, the smoke step off.
// Stop and restart requests do nothing.
class HumveeEffect : public CarEffectBase {
 public:
  Ref<HumveeMove> humveeMove;

  void botDieByGun() override;
  void botDieByRocket() override;
  void MoveScriptDead(bool isByGun) override;
  void MoveScriptStopVehical() override {}
  void MoveScriptRestartVehical() override {}
};
