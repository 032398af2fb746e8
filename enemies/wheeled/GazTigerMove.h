#pragma once
// The light armoured troop car with a rocket turret. At its first stop with troops aboard it opens
// both side doors and lets them out; at every later stop it lays its turret on the player, waits,
// fires three rockets from shuffled launch points one after another and drives on. Given a
// destination it drives to one of its house's hide positions instead. An electric hit does not
// stop it. Main loop only.
#include <vector>

#include "enemies/vehicles/VehicleMovementBase.h"
#include "enemies/vehicles/WreckEffect.h"

class RotaBodyOnMap;
class RotaBotTurretOrGun;
class SpawmBotBase;

class GazTigerMove : public VehicleMovementBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  // A salvo is always this many rockets.
  static constexpr int kSalvo = 3;
  // The rockets' kind number: past the last kind, so they fly as plain rockets.
  static constexpr int32_t kRocketKind = 80;

  Ref<GameObject> rocketSource;
  std::vector<Ref<Transform>> rocketLanchsPos;
  std::vector<Ref<GameObject>> rocketLanchsPosi;  // launch flashes, by the salvo's shot
  Ref<SpawmBotBase> spawmBotScript;
  Ref<RotaBodyOnMap> checkMapSc;
  Ref<GameObject> NavObs;
  Ref<GameObject> DoorLeft;
  Ref<GameObject> DoorRight;
  Ref<RotaBotTurretOrGun> rotaBotTurretOrGun;
  float delayLanchTime = 0.5f;
  float attackDelayTime = 10;
  float rocketSpeed = 100;
  bool turnTurretDone = false;
  bool turnRocketLanchDone = false;
  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  List<Ref<BotSpawnConfig>> listBotID = NewList<Ref<BotSpawnConfig>>();

  void InitVehical() override;
  void OnBotStoped() override;
  void SetBotMove(const Ref<Vector3D>& destinations) override;
  void OnDead(bool byGun) override;
  void SetWheelRota(float endSpeed) override;
  void GetNumberOfRocketAndRocketConfig();
  void SetDoor(bool IsOpen);
  void OnRotaDone();
  void OnSpawnBotDone();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A leg starts in the speed state the car is in, and a one-segment path is its last leg at once.
  void OnDriveChosen() override { StartShakeOnMove(); }
  void OnDriveStarted() override {}
  Routine StartAttack();
  Routine DelaySpawmBot();

 private:
  bool listening_ = false;
};

// Gun and rocket kills end in the same wreck; the mover learns which it was. The smoke step shows
// at low health; nothing burns the car down.
class GazTigerEffect : public WreckEffect<GazTigerMove> {
 public:
  GazTigerEffect() : WreckEffect(true) { autoExplosion = false; }
};
