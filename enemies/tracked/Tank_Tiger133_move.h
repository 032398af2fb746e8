#pragma once
// The heavy tank that aims with its turret: it drives its path on the car's stuck check (reversing
// when it makes no progress) and status-effect speed, turns only where the corner is within
// cornerAngle, and at every stop lays its turret on the player and fires a salvo of shells, then
// drives on. Its effect shows the wreck 0.2 s after the death. Its salvo, recoil and muzzle are the
// cannon tank's it derives from: fireStartPos is the base's cannonStartPos, numberCannonPerTurn its
// numberCannonOnTurn, StartToFire its StartAttackCannon and FireRotaBody its RoraOnFire. Main loop
// only.
#include "enemies/tracked/TankStugIVMove.h"

class Tank_Tiger133_move : public TankStugIVMove {
 public:
  Tank_Tiger133_move() {
    gunAimFactor = 0.5f;
    gunReturnTime = 1;
    checkParentDelay = 0.2f;
  }

  void InitVehical() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
};

class Tank_Tiger133_effect : public AirPlaneEffectBase {
 public:
  Ref<Tank_Tiger133_move> moveScript;
  Ref<Transform> body;

  void OnDead(bool deadState) override;
  void InitiBot() override;
  void botDieByGun() override;
  void botDieByRocket() override;

 private:
  void DieBy(bool byGun);
  Routine Die();
};
