#pragma once
// The rocket-launcher tank: it drives like the tank with a wider corner angle, and at each stop
// turns its hull to the player, waits, and fires a ripple of five curving rockets from its
// shuffled launch tubes (three with doubled damage once it is down to 30 %). At 10 % health it
// gives up its rockets and charges the player to blow itself up 7 m from its goal. Main loop only.
#include <vector>

#include "enemies/tracked/TankStugIVMove.h"
#include "enemies/vehicles/CarEffectBase.h"

class RotaBodyOnMap;
class ShakeBodyCarTank;

class TankWanzeMove : public TankStugIVMove {
 public:
  TankWanzeMove() { trackScroll = 0.5f; }
  Ref<Transform> rotaRocketLanch;
  Ref<RotaBodyOnMap> checkMapSc;
  std::vector<Ref<Transform>> rocketLanchsPos;
  Ref<GameObject> rocketSource;
  Ref<GameObject> explosionSource;
  Ref<ShakeBodyCarTank> shakeBody;
  float rocketLanchRotaSpeed = 0.02f;
  float delayLanchTime = 0.5f;
  float attackDelayTime = 10;
  bool botSuicide = false;

  void InitVehical() override;
  void OnBotStoped() override;
  void OnDead(bool byGun) override;
  // The last run at the player; once per life.
  void SetBotSuicide();

 protected:
  void OnEnable() override;

 private:
  void RotaTankToTarget();
  Routine StartAttack();
  void LaunchRocket(int index);
  void AfterRipple();
  void OffRocketLanch();
  void CheckDistanceSuicide();
  float rippleFactor_ = 1;
};

class TankWanzeEffect : public CarEffectBase {
 public:
  Ref<TankWanzeMove> moveScript;
  Ref<GameObject> smallFire;
  Ref<GameObject> fireOnBody;

  void CheckHp() override;
  void MoveScriptDead(bool isByGun) override;
  void MoveScriptStopVehical() override;
  void MoveScriptRestartVehical() override;
  void ActiveFire(const Ref<GameObject>& fire);

 protected:
  void OnEnable() override;
};
