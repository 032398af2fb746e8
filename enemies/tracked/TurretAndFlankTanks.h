#pragma once
// Two tanks on the common vehicle cycle. The turret-rocket battle tank turns its turret to the
// player at every stop, fires its rockets one after another, turns the turret back and drives on;
// its effect shows the destroyed model in place of the intact one when it dies. The flank-flame
// tank turns its hull to the player at every stop and fires a cannon salvo; on the next leg, the
// first moment the player is abeam of it, it throws one flame ball from that side and at once
// picks a new destination. Main loop only.
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/infantry/BotEffectBase.h"
#include "enemies/vehicles/CarMoveBase.h"

class RotaBotTurretOrGun;
class ShakeBodyCarTank;

class Tank_M1A2_Move_Controller : public CarMoveBase {
 public:
  bool onAttackRocket = true;
  Ref<RotaBotTurretOrGun> rotaTurretScript;
  Ref<GameObject> rocketSource;
  Ref<Transform> rocketTrans;
  int quantityRocketOnTurn = 3;
  float timeDelay = 1;

  void InitVehical() override;
  void OnBotStoped() override;
  void RotateToTarget();
  void OnRotaTurretDone();
  Routine AttackRocket();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};

class M1A2_Effect_Controller : public BotEffectBase<CarMoveBase> {
 public:
  void DeadStep() override;
  void OnHealthChange(int health) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool listening_ = false;
};

class Mark_IV_Move_Controller : public CarMoveBase {
 public:
  Ref<Transform> cannonFiringPosition;
  Ref<Transform> flameLeftLocation, flameRightLocation;
  Ref<ShakeBodyCarTank> shakeBody;
  Ref<GameObject> bulletCannonPrefab;
  Ref<GameObject> flameBall;
  int numberCannonOnTurn = 2;
  float timeFireDelay = 1;
  // True while no flame ball may be thrown: from construction and every stop until the salvo.
  bool isAttacked = true;

  void OnBotStoped() override;
  void BotMoveAction() override;
  using CarMoveBase::SetWheelRota;
  void SetWheelRota() override;
  void RotateToTarget();
  Routine CannonAttack();
  void FlameAttack(const Ref<Transform>& flameLocation);

 protected:
  void OnEnable() override;
};

class TankMarkIVEffect : public AirPlaneEffectBase {
 public:
  Ref<CarMoveBase> moveScript;

  void InitiBot() override {}
  void botDieByGun() override;
  void botDieByRocket() override;
};
