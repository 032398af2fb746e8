#pragma once
// The scripted torpedo-bomber formation. The leader flies the fixed path around the player's gun
// with its own points: it drops one torpedo salvo on the pass over the gun, then dives at the gun
// and orders one gun volley when it faces the gun, climbs away behind the player and starts again.
// Its members ride as child nodes in fixed slots and bank with its turns; shot-down members leave
// and die on their own, and the leader's object goes when the last one has left. The spawner makes
// the members from the formation bot's carried list (up to six: a seventh and later are credited
// as killed, since no slot can take them). Main loop only.
#include <vector>

#include "battle/flow/BotNetwork.h"
#include "enemies/air/PlaneMoveController.h"

class SwordfishMove;

class SwordFishBehaviour : public PlaneMoveController {
 public:
  std::vector<Ref<SwordfishMove>> listSwordFish;
  float angle = 0;
  int count = 0;
  bool isDropBoom = false;
  bool Shoot = false;

  void RotateBodyZ(Vector3 targetPos);
  void Rebalance();
  void ShootBullet();
  void DropBoom();
  Routine DelayCall(float time);
  void CheckMasterMind(bool isDead);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The volley of this pass has been ordered and its 0.3 s have not yet passed.
  bool volleyOrdered_ = false;
};

class SwordfishFlyAsGroup : public Component {
 public:
  using BotSpawnConfig = Korvane::ConfigData::Models::BotSpawnConfig;
  using CarryAttribute = Korvane::ConfigData::Models::CarryAttribute;
  static constexpr int kMostMembers = 6;

  List<Ref<BotSpawnConfig>> botList = NewList<Ref<BotSpawnConfig>>();
  List<Ref<CarryAttribute>> lsCarryAttributes;
  Ref<BotNetwork> bot;
  std::vector<Vector3> pos;
  Ref<BotNetwork> botOb;

  void InitPlane();
  void SpawnBot();
  // The slots of a formation of number + 1 planes, in the formation's frame.
  static std::vector<Vector3> posBotSpawn(int number);

 protected:
  void Start() override { InitPlane(); }
};
