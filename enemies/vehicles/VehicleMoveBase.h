#pragma once
// The base of every ground vehicle, tank, boss car and boat mover: the bot's hub, the player as
// target and one per-frame chain, vehicleAction, through which every moving behaviour runs. The
// per-frame step does nothing but run that chain; behaviours switch themselves on and off by adding
// and removing entries. It is the mover the battle's death effect stops when the vehicle is
// destroyed. Main loop only.
#include "battle/ActionChain.h"
#include "battle/enemy/EnemyDeathEffect.h"
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"

class VehicleMoveBase : public Component, public IVehicleStopper {
 public:
  Ref<BotNetwork> botNet;
  Ref<Transform> target;
  Ref<Transform> myTrans;
  ActionChain vehicleAction;
  ActionChain OnBoadMoveInDone;
  ActionChain OnBotJumpOut;

  // Set-up of a fresh life, 0.1 s after enabling; nothing in the base.
  virtual void InitVehical() {}
  // Fills an unset hub from the same object, logging when there is none.
  virtual void CheckInput();
  // A hook for subclasses.
  void StopMove() override {}

  // True when the bot is gone or dead.
  bool IsBotDead() const { return !botNet || botNet->Dead; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  Routine StartVehical();
  // The local player's transform while the hub is set and enabled and the player exists.
  void TakeTarget();
};
