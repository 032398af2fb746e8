#pragma once
// The spawners of carriers with more than the plain door: the armoured carrier's rear door puts
// out its whole carry list again at every unloading it is asked for, one rider a second, and
// keeps count of the riders it put out that are still alive, so that its mover can hold back
// while enough of them fight; the pickup seats its riders in the open as soon as it is set up,
// one a seat, and lets them jump off on request; the tracked carrier waits a second before its
// first rider and gives up its unloading when it dies; the test spawner lets only root-motion
// riders jump and stops at the first of them killed on the door. Main loop only.
#include <string>
#include <vector>

#include "enemies/infantry/SpawmBotBase.h"

class BoxerCRVSpawmBot : public SpawmBotBase {
 public:
  // Riders put out and still alive, over every unloading of the vehicle; kept across its lives.
  int numberOfBotSpawm = 0;

  int GetNumberOfBotSpawmed() const { return numberOfBotSpawm; }
  // Each call unloads a full new list read from the statistics again.
  Routine SpawmBotCoroutine(Action OnSpawmDone) override;
  void OnBotSpawmDead(bool isDead);

 protected:
  void OnDestroy() override;

 private:
  // The riders whose deaths are still to be counted.
  std::vector<Ref<BotNetwork>> watched_;
};

class Toyota_Hilux_SpawnBot : public SpawmBotBase {
 public:
  // A seated rider as the vehicles that seat theirs keep him.
  using BotValue = SpawmBotIdleOnVehicle::BotValue;

  // The wait between two riders taking their seats.
  static constexpr float waitSomeSecs = 0.1f;

  std::vector<BotValue> listBotsValue;
  std::vector<Ref<Transform>> listSpawnPos;  // the seats, one a rider

  // Reads the carry list and seats its riders at once.
  void Init() override;
  Routine SpawmBotCoroutine(Action OnSpawmDone) override;
  // Every seated rider jumps off; BotJumpOutt lets one go.
  void SetBotJumpOut();
  void BotJumpOutt(const BotValue& botValue1);

 protected:
  Routine OnBotJump(BotValue botValue);
};

// The camouflaged Sherpa car's two side doors: its riders leave by them in turn.
class SherpaRWSCamoSpawmBot : public SpawmBotBase {
 public:
  std::vector<Ref<Transform>> listSpawmBot;

  // Rider i leaves by door i modulo their number; without doors, by spawmPos.
  void BeforeRider(size_t index) override;
};

// The tracked carrier's rear door: a second before the first rider, walking soldiers and older
// riders only; its death ends the unloading without a callback, and the callback comes a second
// after the last rider without marking the unloading done.
class Xe_M113_SpawnBot : public SpawmBotBase {
 public:
  Routine SpawmBotCoroutine(Action OnSpawmDone) override;
};

// A door that lets only root-motion riders jump (the others stand on the door point); a rider
// killed during his jump ends the whole unloading.
class SpawnBot_Test : public SpawmBotBase {
 public:
  Routine SpawmBotCoroutine(Action OnSpawmDone) override;
};

// Names of the child objects that hold a soldier's molotov, rifle and bazooka, for setting up
// soldier templates; nothing reads them during a battle.
class Tr_AutoSetupSoldier : public Component {
 public:
  Ref<Animator> ator;
  bool quickChangeTagAndLayer = false;
  std::string molotovName = "Molotov 1";
  Ref<GameObject> molotovObj;
  std::string akName = "WeaponRoot";
  Ref<GameObject> akWeapon;
  std::string bzkName = "WeaponRoot_Bzk";
  Ref<GameObject> bzkWeapon;
};
