#pragma once
// The laser vehicle: at every stop it lays its turret on the player and attacks, every third attack
// a charged laser shot of 500, the others a stream of gun hits. It can be overloaded: it then stands
// for 3 s with a countdown icon and smoke, its body armour halved. Overload comes after every fifth
// attack, on a rocket hit once three of the player's rockets were aimed at it, or when an electric
// rocket hits it during a charged shot. Its body armour varies around its base value with every
// hit. Main loop only.
#include "enemies/vehicles/CarEffectBase.h"
#include "enemies/vehicles/VehicleMovementBase.h"

class HammerHeadEffect;
class LaserBeamSetting;
class RotaBodyOnMap;
class RotaBotTurretOrGun;

class HammerHeadMove : public VehicleMovementBase {
 public:
  static constexpr int kLaserDamage = 500;

  Ref<GameObject> GunMuzzle;
  Ref<GameObject> smokeOnOverLoad;
  Ref<RotaBodyOnMap> checkMapSc;
  Ref<LaserBeamSetting> laserBeamSetting;
  Ref<HammerHeadEffect> hammerHeadEffect;
  Ref<RotaBotTurretOrGun> rotaBotTurretOrGun;
  float attackTime = 10;
  float attackDelay = 0.5f;
  float overloadTime = 3;
  int baseAmorBody = 0;
  int numberOfAttacks = 0;
  int numberOfRocketGet = 0;
  float countTimeOverLoad = -1;

  void InitVehical() override;
  void OnBotStoped() override;
  // The stop is always the vehicle's own choice.
  void SetBotMove(const Ref<Vector3D>&) override { VehicleMovementBase::SetBotMove(nullptr); }
  void OnDead(bool byGun) override;
  void OnRotaDone();
  void OnIsTargetOfRocket(Ref<Transform> rocket);
  void SetOverLoad();
  int GetBaseAmor() const { return baseAmorBody; }
  int GetNumberOfRocketGet() const { return numberOfRocketGet; }
  void ResetNumberOfRocketGet() { numberOfRocketGet = 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A new leg keeps the last one's speed state and last-leg flag; only the body shakes.
  void OnDriveChosen() override { StartShakeOnMove(); }
  void OnDriveStarted() override {}

 private:
  Routine StartAttack();
  void SetBotMoveToNewPos();
  void StartOverload();
  void EffectOnOverload(bool activeEffect);
  void SetLaserShown(bool shown);
  void StopListening();
  bool listening_ = false;
};

class HammerHeadEffect : public CarEffectBase {
 public:
  Ref<HammerHeadMove> moveScript;
  int amorRandomValue = 20;
  Ref<GameObject> laserBeamChargeObj;
  Ref<GameObject> overLoadObj;
  Ref<Image> overLoadFiller;

  // Only an electric hit during a charged laser shot does anything: it overloads the vehicle.
  void OnGetEffect(int effectType, Ref<GameObject> effectDataInput) override;
  void CheckHp() override;
  void MoveScriptDead(bool isByGun) override;
  void MoveScriptStopVehical() override;
  void MoveScriptRestartVehical() override {}
  using CarEffectBase::SetEffectIcon;
  virtual void SetEffectIcon(bool isShow, float fillVallue);

  HammerHeadEffect() { autoExplosion = false; }
};
