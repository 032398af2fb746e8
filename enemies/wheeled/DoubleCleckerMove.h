#pragma once
// The twin-cannon vehicle: a turret with two cannons and a machine gun that always points at the
// player. Each leg starts with one machine-gun burst; at each stop the turret turns to the player
// and both cannons fire together with a barrel kick and a body jolt. Its effect carries a jammer
// that turns the player's rockets away while its weak point holds, a pulsing display quad, and
// smoke rockets at the player on the weak point's first damage and on its break. Main loop only.
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AircraftPreventRocket.h"
#include "enemies/vehicles/CarMoveBase.h"

class EnemyHealth;
class SpawmSmokeRocket;

class DoubleCleckerMove : public CarMoveBase {
 public:
  Ref<Transform> muzzle;
  std::vector<Ref<Transform>> listCannonPosition;
  Ref<Transform> rotateCannon;
  Ref<Transform> rotateMachineGun;
  Ref<GameObject> bulletSource;
  Ref<GameObject> cannonLeft;
  Ref<GameObject> cannonRight;
  float cannonZPos = 0;
  float totalDistanceToEnd = 0;
  bool atkMGOnThisTurn = false;
  bool isCaculateDistanceToEnd = false;

  void InitVehical() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  void ResetParam();
  void StartShakeOnFire();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine AttackMachineGun();
  void RotaMGToTarget();
  void RotaCannonToTarget();
  void StartCannonAim();
  Routine AttackCannon();
  void OnCannonBack();
  void ShakeBodyOnFire();
  void BarrelsTo(float z, float duration);
  void BarrelsBack();
};

class DoubleCleckerEffect : public AirPlaneEffectBase {
 public:
  Ref<GameObject> gunColli;
  Ref<GameObject> light;
  Ref<GameObject> lightBreak;
  Ref<GameObject> quad;
  Ref<DoubleCleckerMove> doubleCleckerMove;
  Ref<EnemyHealth> enemyHealth;
  Ref<SpawmSmokeRocket> spawnSmokeRocket;
  // The jammer, switched on while the weak point holds.
  Ref<JammingRadarRocket> jammingRadar;
  bool isFirstTimeWPHited = false;
  Ref<Transform> target;
  bool isFlick = false;
  float flickSpeed = 0.5f;
  Vector3 quadScale{4, 5, 4};

  void OnDead(bool deadState) override;
  void InitiBot() override;
  void botDieByGun() override { Wreck(true); }
  void botDieByRocket() override { Wreck(false); }
  void FlickQuad();
  void OnWeakPointBreak(Ref<Transform> obj);
  void OnWeakPointHealthChanged(Ref<Korvane::ConfigData::Models::WeakPointAttribute> obj);

 protected:
  void OnDisable() override;

 private:
  void Wreck(bool byGun);
  void FlickBack();
  void StopListening();
  bool listening_ = false;
};
