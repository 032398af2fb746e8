#pragma once
// The wagon kinds of a train: a machine-gun wagon firing bursts at the player, a rocket wagon
// firing salvos of homing rockets, each after time on target while the train stands, and a troop
// wagon that opens its doors on the player's side at the station, lets its groups of soldiers jump
// out after their delays and puts two riders on its roof. Main loop only.
#include <vector>

#include "enemies/infantry/SpawmBotBase.h"
#include "enemies/wheeled/VehicleTrainMove.h"

class BotOnTrainBase;
class RotaBotTurretOrGun;

// What the two gun wagons share: the model, the turning gun kept on the player while the train
// stands, and the time on target counted from its reports.
class TrainGunWagon : public TrainWagonsBase {
 public:
  Ref<GameObject> LiveBody, DeadBody;
  Ref<RotaBotTurretOrGun> rotaTurret;
  float timeDelayAttack = 5;
  float timeAttack = 2;
  float countTimeAttack = 0;

  void OnTrainStop() override;
  void OnTrainStart() override;
  virtual void OnRotaDone() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void ShowWreck();

 private:
  bool listening_ = false;
};

class Train_WagonsMachineGun : public TrainGunWagon {
 public:
  Ref<GameObject> Muzzle;

  void OnRotaDone() override;
  // Stays in the train's list: it is still told to stop, start and leave.
  void OnBotDead(bool isDead) override;
  Routine StartAttack();

 protected:
  void OnEnable() override;
};

class Train_WagonsRocket : public TrainGunWagon {
 public:
  Ref<GameObject> rocketSource;
  std::vector<Ref<Transform>> rocketStartPos;

  void OnRotaDone() override;
  void OnBotDead(bool isDead) override;
  Routine StartAttack();
};

class WagonsSpawmBot : public SpawmBotBase {
 public:
  struct BotOnWagons {
    List<Ref<BotSpawnConfig>> listBot = NewList<Ref<BotSpawnConfig>>();
    float DelayTime = 0;
  };
  // Exits: 0 when the player is on the spawner's right, 1 on its left.
  std::vector<Ref<Transform>> SpawmPosList;
  // Roof places: front right, front left, back left, back right.
  std::vector<Ref<Transform>> ListPosBotOnWagons;
  std::vector<Ref<BotOnTrainBase>> listBotOnTrain;
  // Group 0 rides on the roof; the later groups jump out.
  std::vector<BotOnWagons> botSpawnByTimes;

  void Init() override;
  void GetSpawmBotJumpOutData();
  void SpawmBotOnWagons();
  void HidenBotOnWagons();
  void SpawmBot(Action OnSpawmDone) override;
  Routine SpawmBotCoroutineWagons(BotOnWagons group, Action OnSpawmDone);
  void KillBotOnEnemyPos() override;
  // Only the first jump-out group's soldiers not yet out are credited.
  void KillBotNotSpawm() override;
  void OnDead(bool isDead) override;

 private:
  Routine SpawmBotOnWagonsDelay();
};

class Train_WagonsSpawmBot : public TrainWagonsBase {
 public:
  Ref<GameObject> LiveBody, DeadBody;
  std::vector<Ref<GameObject>> DoorLeft, DoorRight;
  Ref<WagonsSpawmBot> wagonsSpawmBot;
  std::vector<Ref<GameObject>> ListWagons;
  std::vector<Ref<GameObject>> window1, window2, window3, window4;
  std::vector<Ref<Collider>> listCollider;
  Ref<GameObject> explosionSource;
  Ref<Transform> explosionPos;
  int curentWagonsType = 0;

  void InitValue() override;
  void OnTrainStop() override;
  void OnTrainStart() override;
  void OnBotDead(bool isDead) override;
  void SetDoor(bool IsRight, bool IsOpen);
  void OnSpawmBotDone() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool PlayerOnRight() const;
  Routine HidenBotOnWagonsIE();
};
