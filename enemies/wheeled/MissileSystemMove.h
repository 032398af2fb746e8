#pragma once
// The missile carrier: a wheeled vehicle with a launcher turret and four launch tubes. At each
// stop it lays the turret on the player, waits, and fires a salvo of two rocket-bots from every
// intact tube, 0.2 s apart, each falling 3 to 5 m from the player within 50 degrees of the
// player's heading. Its health is cut into four portions growing by a factor 1.2; each time the
// health falls through the next threshold the next tube breaks, and the carrier stops everything
// for 2 s, swings its turret back and drives on. The last tube's break destroys it. Main loop only.
#include <array>
#include <vector>

#include "config/gen/Forward.h"
#include "enemies/common/DeathForwarder.h"
#include "enemies/vehicles/CarMoveBase.h"

class MissileSystemMove : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  static constexpr int kTubes = 4;
  // The aim point that means "not yet worked out for this stop".
  static constexpr Vector3 kNoAim{-1000, -1000, -1000};

  Ref<Transform> rotaTurret;
  Ref<GameObject> ExplosionObj;
  std::vector<Ref<Transform>> rocketLanchsPos;
  std::vector<Ref<Transform>> LeftWheel;
  std::vector<Ref<Transform>> RightWheel;
  std::vector<Ref<GameObject>> RocketTubeBody;
  std::vector<Ref<GameObject>> RockerTubeBreak;
  bool disableDamge = false;
  float turretRotaSpeed = 30;
  float attackDelayTime = 10;
  bool turnTurretDone = false;
  Vector2 rocketLandRadious{3, 5};
  Ref<BotSpawnConfig> rocketconfig;
  List<Ref<CarryAttribute>> carryAttributes;
  bool OnRecover = false;
  std::array<float, kTubes> explosionTubeHps{};
  int CurrentRocketTube = 0;
  Vector3 turretRotaPos = kNoAim;
  float rotaCountTime = 0;

  MissileSystemMove();

  void InitVehical() override;
  void OnBotStoped() override;
  using CarMoveBase::SetWheelRota;
  void SetWheelRota() override;
  // A new leg brings the engine up no more.
  void OnSoundMove() override {}
  void GetNumberOfRocketAndRocketConfig();
  // The tube thresholds from the statistics' health.
  void SetHP();
  void GetCurrentDamageGet(int obj);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A new leg does not sway the body.
  void OnDriveChosen() override {}

 private:
  Routine OnRecoverTime();
  Routine StartTurret();
  void RotaTurretToTarget();
  void RotaTurretToForward();
  Routine StartAttack();
  // One rocket-bot from launch point `tube`; false when none could be spawned.
  bool LaunchRocket(const Ref<Transform>& tube);
  bool Halted() const { return IsBotDead() || OnRecover; }
  static void Show(const std::vector<Ref<GameObject>>& parts, int i, bool shown);
  Coroutine recoverTask_;
  bool listening_ = false;
};

// The carrier's effect: its wreck at the body, the damaged step at low health and no burning down.
class MissileSystemEffect : public WreckEffect<MissileSystemMove> {
 public:
  MissileSystemEffect() { autoExplosion = false; }

 protected:
  void Wreck(bool byGun) override {
    WreckEffect::Wreck(byGun);
    SetStep(kDamaged, false);
  }
};
