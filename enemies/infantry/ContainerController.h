#pragma once
// A container on the map that holds soldiers behind a pair of swinging doors and lets them out two
// at a time, one pair per carried item: the pair waits inside, all but immune, until its turn's
// opening time, the doors swing open, the two run to their attack places and fight; when both are
// dead the doors close and the next pair goes in, or, when the next opening time has passed
// already, the next pair comes out through the open doors at once. Its sequence runs from its
// per-frame step through three chains: the sequence, the clock and the watch on the pair.
// A soldier let out is driven by BotOnContainerController: it runs out, turns to the player and
// fires its weapon in a loop until it dies. Main loop only.
#include <memory>
#include <vector>

#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "config/gen/battle_maps.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"

class BotBanditMove;
class ContainerController;
class EnemyShooter;

class BotOnContainerController : public Component {
 public:
  // The soldier kinds a container takes in: a rifleman, a rocket soldier, the rifle-and-bazooka
  // soldier.
  static constexpr int kRifleman = 0, kRocketeer = 3, kGunAndBazooka = 30;

  Ref<BotNetwork> botNet;
  Ref<EnemyShooter> enemyShooter;
  Ref<BotBanditMove> botBanditMove;
  Ref<Animator> botAtor;
  Ref<ContainerController> container;
  float timeAttack = 5;
  ActionChain EnemyHealth;
  Ref<Transform> target;
  Ref<Transform> myTrans;

  bool isDead() const { return dead_; }
  void RunToAttackPos(const Ref<Transform>& attackPos);
  void SetBodyDamgeScale(float damgeScale);
  void StartAttack(int type);

 protected:
  void OnEnable() override;
  void OnDisable() override { EnemyHealth.Clear(); }
  void Update() override { EnemyHealth.Invoke(); }

 private:
  void CheckHealth();
  void OnRunDone();
  Routine AttackLater();
  Routine MuzzleLoop();
  Routine RocketLoop();
  Routine GunAndBazookaLoop();
  void FireRocket(const Ref<Transform>& from);
  bool dead_ = false;
};

class ContainerController : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  // The damage scale of a pair waiting inside the closed container.
  static constexpr float kInsideDamageScale = 1e-11f;
  static constexpr float kOpen = 170;

  // ---- template
  Ref<BotNetwork> botNet;
  std::vector<Ref<GameObject>> containerColor;
  std::vector<Ref<Transform>> listSpawnBotLocation;
  std::vector<Ref<Transform>> listBotAttackBotLocation;
  std::shared_ptr<RuntimeAnimatorController> newBotAtor;
  Ref<GameObject> rocketSource;

  // ---- state
  Ref<Transform> leftWindows, rightWindows;
  int quatityBotStatConfig = 0;
  float timeSpawn = 0;
  std::vector<float> listTimeOpenDoor;
  std::vector<List<Ref<BotSpawnConfig>>> listBotOnCarryAttribues;
  Ref<BotOnContainerController> botOnContainerLeft, botOnContainerRight;
  int turnSpawnBot = -1;
  float countTime = 0;
  ActionChain ContainerAction;
  ActionChain CountTimeAction;
  ActionChain OpenDoorAction;
  bool lastTurn = false;

  void ResetValueOnReSpawn();
  void InitRandomColorContainer();
  Vector3 TargetOnGround() const;
  void SpawnBotOnContainer();
  Ref<BotOnContainerController> SpawnBot(const Ref<BotSpawnConfig>& botSpawnConfig,
                                         const Ref<Transform>& spawnLocation);
  void ContainerOpenDoorAction();
  Routine ContainerOpenDoor();
  void OpenDoor();
  void CountTime();
  void CheckConditionToOpenDoor();
  void CountTimeOpenDoor();
  // Closes the doors over 1 s; the next pair goes in at the end when `thenSpawn`.
  void CloseDoor(bool thenSpawn);
  void SetHumanBodyDamgeScale(float dameScale);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetWings(float value);
  void OnOpenStep(float value);
  void OnOpened();
  void OnCloseStep(float value) { SetWings(value); }
  void OnClosed();
  void SpawnNextPair() {
    ContainerAction.Add(VelmorFW::EventDriven::Bind<&ContainerController::SpawnBotOnContainer>(this));
  }
  static bool Gone(const Ref<BotOnContainerController>& soldier) { return !soldier || soldier->isDead(); }
  bool spawnAfterClose_ = false;
};
