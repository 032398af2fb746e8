#pragma once
// The eight-wheeled armoured troop carrier with a machine gun and a rocket launcher on its turret.
// While it drives its gun fires bursts at the player within 60 units; at its stops it alternates
// between putting out troops at its rear door behind smoke and firing two rockets from its
// launcher. At half health its gun is shot off and the launcher takes over the fire on the move;
// at 40 % its armour grows by half; at 10 % its guard against the player's rockets works twice as
// often. Troops are put out only while 12 or fewer of those it brought still fight. Main loop only.
#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"

class BoxerCRVSpawmBot;
class PreventPlayerRocket;
class RotaBodyOnMap;
class ShakeBodyCarTank;
class SpawmSmokeRocket;

class BoxerCRVMove : public CarMoveBase {
 public:
  // Troops are put out only while no more than this many of them are alive.
  static constexpr int kMostTroopsAlive = 12;
  // The rockets' kind number: past the last kind, so they fly as plain rockets.
  static constexpr int32_t kRocketKind = 300;

  Ref<Transform> rotaTurret;
  Ref<Transform> rotaRocketLanch;
  Ref<Transform> rotaGun;   // the gun's yaw; its object hidden once the gun is shot off
  Ref<Transform> rotaGunX;  // the gun's pitch
  Ref<RotaBodyOnMap> checkMapSc;
  Ref<GameObject> gunMuzzle;
  Ref<GameObject> rocketSource;
  Ref<Transform> rocketLanchsPos;
  Ref<Transform> doorTrans;
  Ref<GameObject> OBS;
  Ref<GameObject> explosionSource;
  Ref<PreventPlayerRocket> preventPlayerRocket;
  Ref<SpawmSmokeRocket> spawmSmokeRocket;
  Ref<BoxerCRVSpawmBot> spawmBotSc;
  Ref<ShakeBodyCarTank> shakeBody;
  float turretRotaSpeed = 30;
  float rocketLanchRotaSpeed = 0.02f;
  float gunAttackDelayTime = 3;
  float gunAttackDistance = 60;
  Ref<Transform> WheelBackRota1, WheelBackRota2, wheelLeftRotaX1, wheelRightRotaX1;
  Ref<Transform> wheelLeftRotaY1, wheelRightRotaY1;
  // The gun's own per-frame list, run after vehicleAction.
  ActionChain vehicalGun;
  bool turnTurretDone = false;
  bool turnRocketLanchDone = false;
  bool isSpawmBotTurn = true;
  int baseBodyArmor = 0;
  float countGundelay = 0;
  Coroutine attackGun;

  void InitVehical() override;
  void OnBotStoped() override;
  void SetBotMove(const Ref<Vector3D>& destinations) override;
  void BotMoveAction() override;
  void RotaWheelY(Quaternion newRot) override;
  void OnDead(bool isDead) override;
  void SetWheelRota() override;

  void OnHealthChange(int currentHealth);
  void RotaGunToTarget();
  void SpawmRocket();
  void OnSpawmBotDone();
  void OnRocketLanch();
  void CheckAttack();
  void RotaTurretToForward();
  void RotaTurretToTarget();
  void SetDoor(bool isOpen);
  void OffRocketLanch();
  void SetBotAffterAttack();
  bool GunIntact() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  Routine AttackGun();
  Routine SpawmBot();
  Routine StartTurret();
  Routine SpawmBotDone();
  Routine StartAttack();

 private:
  bool listening_ = false;
};

// Death, stop and restart reach the carrier; no smoke step and no burning down for this model.
class BoxerCRVEffect : public DeathForwarder<BoxerCRVMove> {
 public:
  void CheckHp() override {}
};
