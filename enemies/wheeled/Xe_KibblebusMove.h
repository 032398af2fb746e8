#pragma once
// The rider van: it drives to its house's attack point, opens its two sliding side doors and two
// hinged rear doors and lets out up to six riders (two per side, two through the rear), closes
// the doors 7 s later, backs away, drives to a hide position and leaves the battle without a
// kill. A van with no riders counts as unloaded after its first stop, so it still leaves. Riders
// not yet out when it dies are scored as killed. Main loop only.
#include <memory>
#include <vector>

#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/vehicles/CarMoveBase.h"
#include "enemies/vehicles/WreckEffect.h"

class RotaBodyOnMap;

class Xe_KibblebusMove : public CarMoveBase {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  using Controller = std::shared_ptr<RuntimeAnimatorController>;
  struct BotValue {
    Ref<BotNetwork> botNet;
    RiderKind kind;
  };
  static constexpr size_t kPerDoor = 2;
  // The doors stay open this long at the unloading stop.
  static constexpr float kUnloadTime = 7;

  std::vector<Ref<Transform>> backWheels;
  std::vector<Ref<Transform>> listSpawnPosL;
  std::vector<Ref<Transform>> listSpawnPosR;
  Ref<Transform> spawnPosB;
  std::vector<Ref<GameObject>> sideDoors;
  std::vector<Ref<GameObject>> backDoors;
  Ref<GameObject> navObs;
  Ref<RotaBodyOnMap> checkMapSc;
  Controller overrideAnim, overrideAnimRight, overrideAnimBack;
  Controller overrideAnimLeft2, overrideAnimRight2, overrideAnimBack2;
  List<Ref<CarryAttribute>> carryAttributes = NewList<Ref<CarryAttribute>>();
  List<Ref<BotSpawnConfig>> listBotId = NewList<Ref<BotSpawnConfig>>();
  std::vector<Ref<BotSpawnConfig>> botIdInLeftDoor, botIdInRightDoor, botIdInBackDoor;
  bool killBotNotSpawn = false;
  int countBotSpawnedLeftD = 0, countBotSpawnedRightD = 0, countBotSpawnedBackD = 0;
  std::vector<BotValue> botsOnLeft, botsOnRight;
  bool isOppositeDir = false;
  // The unloading stop is behind it (with riders or without).
  bool unloaded = false;

  void InitVehical() override;
  Ref<Vector3D> FirstDestination() override;
  void OnBotStoped() override;
  void BotMoveAction() override;
  void RotaWheelY(Quaternion newRot) override;
  void OnDead(bool isDead) override;
  void SetWheelRota() override;

  void RandomSpawnBotPosForListBot();
  void SpawnBotOnLeftDoor();
  void SpawnBotOnRightDoor();
  void SetDoorOpen(bool isOpen, float openTime);
  void OnSpawnDone();
  void DelayOnSpawnDone();
  void ResetMoveDir();
  void KillBotNotSpawm();
  void ResetParam();
  void OnHubDead(bool isDead) { OnDead(isDead); }

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine SpawnBotOnBackDoors();
  Routine BotJumpOut(std::vector<BotValue> riders, Controller legacySeat);
  // Seats the kinds of one side door on its places.
  std::vector<BotValue> SeatSide(const std::vector<Ref<BotSpawnConfig>>& kinds,
                                 const std::vector<Ref<Transform>>& places, int poseType, const Controller& plusSeat,
                                 const Controller& legacySeat, int& counted);
  void SetBonusMoveSpeed(float v) { bonusMoveSpeed = v; }

 private:
  bool listening_ = false;
};

// Both deaths look the same: the van stopped, the wreck and its explosion, no smoke step.
class Xe_KibblebusEffect : public WreckEffect<Xe_KibblebusMove> {
 public:
  Xe_KibblebusEffect() : WreckEffect(false) {}
};
