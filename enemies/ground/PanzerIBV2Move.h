#pragma once
// The tankette: a wheeled-steering tracked vehicle with a machine-gun mount and a hatch from which
// it launches one guided rocket per stop. At a stop it lays its machine gun (turning the hull
// first when the player is more than 140 degrees off its nose), fires one burst, then opens the
// hatch and launches the rocket, an enemy of its own the player can shoot down, along a curve to
// a point 3 to 5 m from the player. Nothing stops it: its effect has no stop or restart.
// Main loop only.
#include "config/gen/Forward.h"
#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"

class PanzerIBV2Move : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;

  Ref<AudioSource> RunSound;
  Ref<Transform> machineGunBarrel;
  Ref<Transform> rocketPos;
  Ref<Transform> explosion;
  Ref<Transform> machineGunRota;
  Ref<Transform> muzzle;
  Ref<GameObject> bulletHitEffect;
  Vector2 rocketLandRadious{3, 5};
  Ref<Transform> winRocket;
  AnimationCurve shakebody;
  float turretRotaSpeed = 30;
  float attackDelayTime = 1;
  Ref<BotSpawnConfig> rocketconfig;
  List<Ref<CarryAttribute>> carryAttributes;
  bool isRotateBody = false;
  bool isAttacked = false;

  void InitVehical() override;
  void BotMoveAction() override;
  void OnBotStoped() override;
  using CarMoveBase::SetWheelRota;
  void SetWheelRota() override;
  void GetNumberOfRocketAndRocketConfig();

 protected:
  void OnEnable() override;

 private:
  Routine LayAfterStop(float playerAngle);
  void StartAtackMachineGun();
  void AttackMachineGun();
  Routine AttackRocket(float delay);
  void LaunchRocket();
  void RockOnLaunch(float t);
};

// Spins the tankette rocket's body about its own axis as it flies.
class PanzerIBV2Rocket : public Component {
 public:
  Ref<Transform> rotaBody;
  AnimationCurve rotateCurve;
  float rotateSpeed = 2;
  float countTime = 0;

 protected:
  void OnEnable() override { countTime = 1; }
  void Update() override;
};

using PanzerIBV2Effect = DeathOnlyForwarder<PanzerIBV2Move>;
